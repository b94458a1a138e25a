#pragma once
// What the shake and field-of-view directors share: a per-moment index of authored rows
// (first row per moment wins, rows for unknown moments are skipped), and the gate that
// applies a moment's repeat limit, the once-per-volley rule, the global gap and the
// per-volley budget.

#include <array>
#include <optional>
#include <vector>

namespace Quorvel::Feel::detail {

template <class Row, int Count>
class MomentIndex {
 public:
  void Invalidate() { _built = false; }
  // The authored row for the moment, or none.
  const Row* Find(const std::vector<Row>& rows, int moment) const {
    if (!_built) {
      _slots.fill(-1);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int m = static_cast<int>(rows[i].moment);
        if (m >= 0 && m < Count && _slots[static_cast<std::size_t>(m)] < 0) {
          _slots[static_cast<std::size_t>(m)] = static_cast<int>(i);
        }
      }
      _built = true;
    }
    if (moment < 0 || moment >= Count) return nullptr;
    const int slot = _slots[static_cast<std::size_t>(moment)];
    return slot >= 0 && static_cast<std::size_t>(slot) < rows.size() ? &rows[static_cast<std::size_t>(slot)] : nullptr;
  }

 private:
  mutable std::array<int, Count> _slots{};
  mutable bool _built = false;
};

template <int Count>
class MomentGate {
 public:
  void BeginVolley(int budget) {
    _budgetLeft = budget;
    _spent.fill(false);
  }
  void Reset(int budget) {
    _nextAnyAllowed = 0.0f;
    _nextAllowed.fill(0.0f);
    BeginVolley(budget);
  }
  // Spends what the rules ask and answers whether the moment may play now.
  bool TryPass(int moment, bool oncePerVolley, float minRepeat, bool ignoreBudget, float gap, float now) {
    const auto m = static_cast<std::size_t>(moment);
    if (now < _nextAllowed[m]) return false;
    if (!ignoreBudget) {
      if ((oncePerVolley && _spent[m]) || now < _nextAnyAllowed || _budgetLeft < 1) return false;
      --_budgetLeft;
    }
    _spent[m] = true;
    _nextAllowed[m] = now + minRepeat;
    _nextAnyAllowed = now + gap;
    return true;
  }
  int BudgetLeft() const { return _budgetLeft; }

 private:
  std::array<float, Count> _nextAllowed{};
  std::array<bool, Count> _spent{};
  int _budgetLeft = 0;
  float _nextAnyAllowed = 0.0f;
};

// A profile of authored rows over coded defaults (one per moment). `Defaults` gives the
// coded rows; a moment outside 0..Count−1 gets row 0 from Default.
template <class Row, class Moment, int Count, const std::array<Row, Count>& (*Defaults)()>
class MomentProfile {
 public:
  static constexpr int MomentCount = Count;

  std::vector<Row> moments;

  // The authored row, or the coded default.
  const Row& Get(Moment moment) const {
    const Row* row = _byMoment.Find(moments, static_cast<int>(moment));
    return row ? *row : Default(moment);
  }
  static const Row& Default(Moment moment) {
    const int m = static_cast<int>(moment);
    return Defaults()[static_cast<std::size_t>(m >= 0 && m < Count ? m : 0)];
  }
  static Row CreateDefault(Moment moment) { return Default(moment); }
  // After editing `moments`.
  void Rebuild() { _byMoment.Invalidate(); }

 private:
  MomentIndex<Row, Count> _byMoment;
};

// Unscaled seconds since start; 0 without a runtime.
float UnscaledNow();

}  // namespace Quorvel::Feel::detail
