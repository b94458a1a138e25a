#pragma once
// The base kit's older counters of the stored coin and energy values (they listen to the
// kit's string-keyed dispatcher, whose events nothing sends, so they show the stored values
// when they start and whenever shown), the chapter-title aligner, and the cross-promotion
// list placeholders.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class CoinContainer : public engine::Component {
 public:
  engine::Handle<engine::UiText> coinText;
  engine::Handle<engine::Object> coinIcon;

  engine::UiText* CoinText() const;
  engine::Object* CoinIcon() const;
  void Show();
  void Hide();
  void OpenShopCoin() {}
  void Refresh();

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

class EnergyContainer : public engine::Component {
 public:
  engine::Handle<engine::UiText> energyText;
  engine::Handle<engine::UiText> energyTimeText;
  engine::Handle<engine::Object> energyIcon;
  engine::Handle<engine::UiImage> progressImage;

  engine::UiText* EnergyText() const;
  engine::Object* EnergyIcon() const;
  void Show();
  void Hide();
  void OpenEnergy() {}
  void ShowEnergy();
  void ShowTime(float seconds);
  static std::string FormatTime(float seconds);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

class ChapterTittlePivot : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> tittlesObj;
  void Align();

 protected:
  void OnStart() override;
};

// Cross-promotion list placeholders: they hand list data to the recycling list's cell.
struct Data {
  virtual ~Data() = default;
};
struct RowData : Data {
  int idRow = 0;
};
struct FooterData : Data {};

class CrossAdsCellView : public engine::Component {
 public:
  engine::Handle<engine::Object> crossAds;
  void SetData(const Data&) {}
};

class CrossAdsEvent : public engine::Component {
 public:
  engine::Handle<engine::UiRect> container;
  float scale = 1;
};
