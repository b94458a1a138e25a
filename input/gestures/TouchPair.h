#pragma once
// How a two-finger component fed by the TouchRouter picks its pair: the first two fingers
// down form it; it breaks when either of them lifts or is cancelled. Fingers beyond the
// pair are ignored.

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::detail {

class TouchPair {
 public:
  // True when this finger completes a pair.
  bool Began(int id, engine::Vector2 position) {
    if (_count >= 2 || (_count == 1 && _ids[0] == id)) return false;
    _ids[_count] = id;
    _positions[_count] = position;
    ++_count;
    return _count == 2;
  }
  // True when the finger belongs to a complete pair.
  bool Moved(int id, engine::Vector2 position) {
    for (int i = 0; i < _count; ++i) {
      if (_ids[i] == id) _positions[i] = position;
    }
    return _count == 2 && Contains(id);
  }
  // True when a complete pair broke; the remaining finger waits for a partner.
  bool Ended(int id) {
    if (!Contains(id)) return false;
    const bool wasPair = _count == 2;
    if (_ids[0] == id) {
      _ids[0] = _ids[1];
      _positions[0] = _positions[1];
    }
    --_count;
    return wasPair;
  }
  bool Contains(int id) const { return (_count > 0 && _ids[0] == id) || (_count > 1 && _ids[1] == id); }
  int Id(int i) const { return _ids[i]; }
  engine::Vector2 Position(int i) const { return _positions[i]; }

 private:
  int _ids[2] = {0, 0};
  engine::Vector2 _positions[2];
  int _count = 0;
};

}  // namespace CoreModules::InputManagerSystem::detail
