/*
 * Writes stored coin and energy values into texts and a progress bar, and lines up title objects.
 * The two counters subscribe in OnStart and unsubscribe in OnDestroy, and read LocalStorage afresh
 * on each refresh instead of keeping a copy. The title aligner works once, shortly after its
 * start.
 */
#include "ui/framework/views/LegacyCounters.h"

#include <cmath>
#include <string>

#include "core/EventDispacher.h"
#include "core/LocalStorage.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/framework/views/Utility.h"

engine::UiText* CoinContainer::CoinText() const { return coinText.Get(); }
engine::Object* CoinContainer::CoinIcon() const { return coinIcon.Get(); }

void CoinContainer::Refresh() {
  if (engine::UiText* t = coinText.Get()) t->text = std::to_string(LocalStorage::Coin());
}

void CoinContainer::OnStart() {
  EventDispacher<>::AddListener(EventName::On_Coin_Changed, Callback<>(this, &CoinContainer::Refresh));
  Refresh();
}

void CoinContainer::OnDestroy() {
  // Event name, object and method must match those given in OnStart, so that the same subscription
  // is removed and no call reaches a destroyed counter.
  EventDispacher<>::RemoveListener(EventName::On_Coin_Changed, Callback<>(this, &CoinContainer::Refresh));
}

void CoinContainer::Show() {
  // The text is refreshed before the object becomes active, so an outdated amount is not
  // displayed.
  Refresh();
  Owner().SetActive(true);
}

void CoinContainer::Hide() { Owner().SetActive(false); }

engine::UiText* EnergyContainer::EnergyText() const { return energyText.Get(); }
engine::Object* EnergyContainer::EnergyIcon() const { return energyIcon.Get(); }

void EnergyContainer::ShowEnergy() {
  const int energy = LocalStorage::Energy();
  if (engine::UiText* t = energyText.Get()) t->text = std::to_string(energy);
  // The bar takes 100 energy as full: 50 gives a fill of 0.5.
  if (engine::UiImage* i = progressImage.Get()) i->fillAmount = static_cast<float>(energy) / 100.0f;
}

std::string EnergyContainer::FormatTime(float seconds) {
  // Minutes are not carried into hours: 125.7 seconds give "02:05", and 3725 seconds give "62:05".
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  return engine::Format("{0:00}:{1:00}", minutes, rest);
}

void EnergyContainer::ShowTime(float seconds) {
  if (engine::UiText* t = energyTimeText.Get()) t->text = FormatTime(seconds);
}

void EnergyContainer::OnStart() {
  EventDispacher<>::AddListener(EventName::On_Energy_Changed, Callback<>(this, &EnergyContainer::ShowEnergy));
  EventDispacher<float>::AddListener(EventName::On_Energy_Time_Changed, Callback<float>(this, &EnergyContainer::ShowTime));
  ShowEnergy();
}

void EnergyContainer::OnDestroy() {
  EventDispacher<>::RemoveListener(EventName::On_Energy_Changed, Callback<>(this, &EnergyContainer::ShowEnergy));
  EventDispacher<float>::RemoveListener(EventName::On_Energy_Time_Changed, Callback<float>(this, &EnergyContainer::ShowTime));
}

void EnergyContainer::Show() {
  // Updates the amount and the bar; the time text changes only through ShowTime.
  ShowEnergy();
  Owner().SetActive(true);
}

void EnergyContainer::Hide() { Owner().SetActive(false); }

void ChapterTittlePivot::OnStart() {
  engine::Handle<ChapterTittlePivot> self = HandleAs<ChapterTittlePivot>();
  // The handle lets the delayed call do nothing if this component is destroyed before it runs.
  Utility::Delay(*this, [self] {
    if (ChapterTittlePivot* p = self.Get()) p->Align();
  }, 0.1f);
}

void ChapterTittlePivot::Align() {
  // Only the world x is copied; each title keeps its own y and z.
  const float x = Transform().position().x;
  for (const auto& h : tittlesObj) {
    if (engine::Object* o = h.Get()) {
      engine::Vector3 p = o->Transform().position();
      p.x = x;
      o->Transform().SetPosition(p);
    }
  }
}
