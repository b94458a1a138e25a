#pragma once
// What the pooler tests share: a runtime per test, templates, and a listener that
// writes what it hears into a journal shared by all its clones.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "kits/pooler/PoolInterfaces.h"

namespace pooler_test {

using Journal = std::vector<std::string>;

class Probe : public engine::Component, public CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
 public:
  std::string tag = "probe";
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  bool throwOnSpawn = false;
  int spawns = 0;
  int despawns = 0;

  void OnSpawn() override {
    ++spawns;
    journal->push_back(tag + ":spawn");
    if (throwOnSpawn) throw std::runtime_error("probe refused to spawn");
  }
  void OnDespawn() override {
    ++despawns;
    journal->push_back(tag + ":despawn");
  }
};

class Marker : public engine::Component {};

class PoolFixture : public ::testing::Test {
 protected:
  PoolFixture() { engine::Log::SetEchoToStderr(false); }
  ~PoolFixture() override { engine::Log::SetEchoToStderr(true); }

  // A template with a probe on its root.
  engine::Object& MakeTemplate(const std::string& name = "Crate") {
    engine::Object& t = engine::Object::CreateTemplate(name);
    t.AddComponent<Probe>().journal = journal;
    return t;
  }

  static Probe& ProbeOf(engine::Object* o) { return *o->GetComponent<Probe>(); }

  engine::Runtime rt;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace pooler_test
