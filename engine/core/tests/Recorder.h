/*
 * Lifecycle overrides append lines such as "a.update", built from the id and the call's name, so
 * calls from many components stand in one list in the order they happened. The journal is held by
 * plain pointer and must outlive every component that writes to it.
 */
#pragma once
// A component that writes each lifecycle call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::testing {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  void Clear() { lines.clear(); }
};

class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string id, int order = 0) : journal_(&j), id_(std::move(id)), order_(order) {}
  // A clone shares the source's journal and repeats its id until SetId is called.
  Recorder(const Recorder&) = default;

  int ExecutionOrder() const override { return order_; }
  std::string id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }

  bool throwOnUpdate = false;

 protected:
  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnDisable() override { Add("disable"); }
  void OnStart() override { Add("start"); }
  void OnUpdate() override {
    // Recorded before the throw, so a failing update still leaves its line.
    Add("update");
    if (throwOnUpdate) throw std::runtime_error("boom from " + id_);
  }
  void OnPhysicsStep() override { Add("physics"); }
  void OnLateUpdate() override { Add("late"); }
  void OnGui() override { Add("gui"); }
  void OnDestroy() override { Add("destroy"); }
  void OnApplicationPause(bool p) override { Add(p ? "pause" : "resume"); }

 private:
  void Add(const char* what) { journal_->Add(id_ + "." + what); }
  Journal* journal_;
  std::string id_;
  int order_;
};

}  // namespace engine::testing
