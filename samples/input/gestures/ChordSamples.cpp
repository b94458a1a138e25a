/*
 * Turns the chord names a detector reports into fighting moves, piano sounds with a score, and a
 * plain status display. Each component registers its layouts under fixed names in OnStart, listens
 * to the detector, and uses the reported name as the key to its response. Those names are the link
 * between registration, lookup tables, animator triggers and on-screen text, so a rename must
 * reach them all. UI handles may be empty and are tested before use, so the logic runs without a
 * display. The lambdas hold `this`, which is why the subscriptions are kept as members and reset
 * when the component is destroyed or disabled.
 */
#include "samples/input/gestures/ChordSamples.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/render/ParticleSystem.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using engine::Vector2;

// Works on its own copy and changes only the ASCII letters a to z; other bytes, such as those of
// multi-byte characters, pass through.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A copy of an effect template, destroyed once its effect has run plus a second.
void SpawnEffect(const engine::Object& effect, const engine::Vector3& at, const engine::Quaternion& rotation) {
  engine::Object& copy = engine::Object::Instantiate(effect, at, rotation);
  // The extra second is the whole life of a copy that has no particle system. With a duration of
  // 0.5 the copy lives 1.5 seconds.
  float life = 1.0f;
  if (auto* particles = copy.GetComponent<engine::ParticleSystem>()) {
    life += particles->main.duration;
    Samples::PlayParticles(engine::HandleOf(*particles));
  }
  engine::Object::Destroy(copy, life);
}

// Looks up a component on the same object and gives an empty handle when there is none, so callers
// can store the result unchecked and test it on use.
template <class T>
engine::Handle<T> Own(engine::Object& o) {
  T* found = o.GetComponent<T>();
  return found ? engine::HandleOf(*found) : engine::Handle<T>();
}

}  // namespace

int RoundHalfEven(double value) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // then put back for other code. 2.5 gives 2 and 3.5 gives 4. The result must fit an int, because
  // the final cast does not check the range.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(previous);
  return static_cast<int>(r);
}

// ---- fighting game ----

void FightingGameChordExample::OnCreate() {
  // Handles assigned beforehand win; only empty ones are filled from the component's own object.
  if (!_chordDetector) _chordDetector = Own<ChordDetectorInput>(Owner());
  if (!_animator) _animator = Own<engine::Animator>(Owner());
  if (!_audioSource) {
    auto& source = Owner().AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    _audioSource = engine::HandleOf(source);
  }
  // The table points at the member fields instead of copying them, so later edits to a move's
  // damage or cooldown take effect at its next use. The pointers hold only while this component
  // stays at its address.
  _moveDatabase = {{"Hadouken", &_hadouken},
                   {"Shoryuken", &_shoryuken},
                   {"Tatsumaki", &_tatsumaki},
                   {"SuperCombo", &_superCombo},
                   {"UltraCombo", &_ultraCombo}};
  for (const auto& [name, move] : _moveDatabase) _moveCooldowns[name] = 0.0f;
}

void FightingGameChordExample::OnStart() {
  if (ChordDetectorInput* detector = _chordDetector.Get()) {
    // Points and tolerance are fractions of the screen: on 1280 by 720, (0.4, 0.6) is the pixel
    // (512, 432).
    detector->RegisterChord("Hadouken", {Vector2(0.4f, 0.6f), Vector2(0.6f, 0.4f)}, 0.12f);
    detector->RegisterChord("Shoryuken", {Vector2(0.5f, 0.7f), Vector2(0.5f, 0.3f)}, 0.1f);
    detector->RegisterChord("Tatsumaki", {Vector2(0.3f, 0.5f), Vector2(0.5f, 0.3f), Vector2(0.7f, 0.5f)}, 0.12f);
    detector->RegisterChord("SuperCombo", {Vector2(0.5f, 0.3f), Vector2(0.3f, 0.7f), Vector2(0.7f, 0.7f)}, 0.15f);
    detector->RegisterChord("UltraCombo",
                            {Vector2(0.2f, 0.3f), Vector2(0.8f, 0.3f), Vector2(0.2f, 0.7f), Vector2(0.8f, 0.7f)}, 0.15f);
    _detected = detector->OnChordDetected().Listen([this](const std::string& name) { ExecuteSpecialMove(name); });
  }
  UpdateUi();
}

void FightingGameChordExample::OnDestroy() { _detected.Reset(); }

void FightingGameChordExample::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  // Stops at exactly 0, the value that stands for a ready move: 0.01 left with a frame of 0.016
  // gives 0, not a negative rest that RemainingCooldown would hand out.
  for (auto& [name, remaining] : _moveCooldowns)
    if (remaining > 0.0f) remaining = std::max(0.0f, remaining - dt);
  if (_currentComboCount >= 1 && engine::Time::Now() - _lastMoveTime > _comboResetTime) _currentComboCount = 0;
  UpdateUi();
}

// An unknown name reads as 0, the same as a move that is ready. find is used because operator[]
// would add an entry, which a const method cannot do.
float FightingGameChordExample::RemainingCooldown(const std::string& chordName) const {
  auto it = _moveCooldowns.find(chordName);
  return it == _moveCooldowns.end() ? 0.0f : it->second;
}

// The checks run in a fixed order: unknown names are dropped, a cooling move only flashes the bar,
// and a ready move is dropped while another one runs. Nothing is queued, so a dropped chord must
// be played again.
void FightingGameChordExample::ExecuteSpecialMove(const std::string& chordName) {
  if (!_moveDatabase.count(chordName)) return;
  if (_moveCooldowns[chordName] > 0.0f) {
    if (_cooldownBar) StartRoutine(FlashCooldownBar());
    return;
  }
  if (_isExecutingMove) return;
  StartRoutine(MoveSequence(chordName));
}

// Takes the name by value because the routine goes on after the wait, when the string behind the
// caller's reference may be gone.
engine::Routine FightingGameChordExample::MoveSequence(std::string chordName) {
  SpecialMove& move = *_moveDatabase[chordName];
  _isExecutingMove = true;
  // The window is measured from the end of the previous move, since _lastMoveTime is written after
  // the wait below.
  if (engine::Time::Now() - _lastMoveTime <= _comboResetTime) ++_currentComboCount;
  else _currentComboCount = 1;
  // The first move of a combo has exponent 0 and deals its plain damage. With the multiplier 1.2,
  // a 150 damage move as second hit gives 180, and a 300 damage move as fourth hit gives 518.4,
  // rounded to 518.
  const int damage = RoundHalfEven(static_cast<double>(move.Damage) *
                                   std::pow(static_cast<double>(_comboDamagMultiplier), _currentComboCount - 1));
  _totalDamage += damage;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(chordName);
  ShowMoveName(chordName, damage);
  Samples::PlaySound(_audioSource, move.Sound);
  if (const engine::Object* effect = move.Effect.Get()) {
    // Without a spawn point the effect appears at the fighter's own position and rotation.
    const engine::Transform& at = _effectSpawnPoint ? _effectSpawnPoint.Get()->Transform() : Owner().Transform();
    SpawnEffect(*effect, at.position(), at.rotation());
  }
  if (chordName == "SuperCombo" || chordName == "UltraCombo") ShakeCamera();
  co_await engine::WaitSeconds(move.ExecutionTime);
  // The cooldown starts only when the move has ended, so a move of 0.5 seconds with a cooldown of
  // 1 second is ready again about 1.5 seconds after it began.
  _moveCooldowns[chordName] = move.Cooldown;
  _isExecutingMove = false;
  _lastMoveTime = engine::Time::Now();
}

void FightingGameChordExample::ShowMoveName(const std::string& chordName, int damage) {
  engine::UiText* text = _moveNameText.Get();
  if (!text) return;
  text->text = engine::Format("{0}\n{1} DMG", Upper(chordName), damage);
  // Drops the timer of the previous name. Otherwise, with moves 1.5 seconds apart, the older timer
  // would wipe the new name after half a second.
  CancelInvoke("ClearMoveName");
  Invoke("ClearMoveName", 2.0f, [this] {
    if (engine::UiText* t = _moveNameText.Get()) t->text.clear();
  });
}

engine::Routine FightingGameChordExample::FlashCooldownBar() {
  engine::UiImage* bar = _cooldownBar.Get();
  if (!bar) co_return;
  const engine::Color remembered = bar->color;
  bar->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  co_await engine::WaitSeconds(0.3f);
  // The handle is resolved again because the bar may have been destroyed during the wait.
  if (engine::UiImage* b = _cooldownBar.Get()) b->color = remembered;
}

// 0 doubles as "none found yet" and as the result when no move is cooling. Remaining times of 1.5,
// 0 and 3 give 1.5.
float FightingGameChordExample::GetShortestCooldown() const {
  float shortest = 0.0f;
  for (const auto& [name, remaining] : _moveCooldowns)
    if (remaining > 0.0f && (shortest == 0.0f || remaining < shortest)) shortest = remaining;
  return shortest;
}

// The bands are white up to 1, green for 2 and 3, yellow for 4 to 6, red for 7 to 9 and magenta
// from 10.
engine::Color FightingGameChordExample::GetComboColor(int count) {
  if (count <= 1) return {1.0f, 1.0f, 1.0f, 1.0f};
  if (count <= 3) return {0.0f, 1.0f, 0.0f, 1.0f};
  if (count <= 6) return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
  if (count <= 9) return {1.0f, 0.0f, 0.0f, 1.0f};
  return {1.0f, 0.0f, 1.0f, 1.0f};
}

void FightingGameChordExample::UpdateUi() {
  if (engine::UiText* combo = _comboCounterText.Get()) {
    if (_currentComboCount > 1) {
      combo->text = engine::Format("{0} HIT COMBO!", _currentComboCount);
      combo->color = GetComboColor(_currentComboCount);
    } else {
      combo->text.clear();
    }
  }
  if (engine::UiText* damage = _damageText.Get()) damage->text = engine::Format("Total Damage: {0}", _totalDamage);
  // The bar is full when nothing cools and is scaled to 5 seconds: a shortest remaining time of 1
  // second fills it to 0.8. It follows the move that will be ready soonest, not the last one used.
  if (engine::UiImage* bar = _cooldownBar.Get()) bar->fillAmount = 1.0f - GetShortestCooldown() / 5.0f;
}

void FightingGameChordExample::ResetFight() {
  _totalDamage = 0;
  _currentComboCount = 0;
  _lastMoveTime = 0.0f;
  for (auto& [name, remaining] : _moveCooldowns) remaining = 0.0f;
  UpdateUi();
  // UpdateUi does not touch the move name, so it is cleared separately.
  if (engine::UiText* text = _moveNameText.Get()) text->text.clear();
}

// ---- piano ----

void MusicAppChordExample::OnCreate() {
  if (!_chordDetector) _chordDetector = Own<ChordDetectorInput>(Owner());
  if (!_audioSource) {
    auto& source = Owner().AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    _audioSource = engine::HandleOf(source);
  }
  // Points at the clip fields, so a clip assigned after creation is still the one played.
  _chordAudioMap = {{"C_Major", &_cMajorChord},
                    {"D_Minor", &_dMinorChord},
                    {"G7", &_g7Chord},
                    {"F_Major", &_fMajorChord},
                    {"A_Minor", &_aMinorChord}};
}

void MusicAppChordExample::OnStart() {
  if (ChordDetectorInput* detector = _chordDetector.Get()) {
    // All piano chords lie at half the screen height and differ only in their x fractions and
    // finger count.
    auto row = [](std::initializer_list<float> xs) {
      std::vector<Vector2> points;
      for (float x : xs) points.emplace_back(x, 0.5f);
      return points;
    };
    detector->RegisterChord("C_Major", row({0.2f, 0.4f, 0.6f}), 0.1f);
    detector->RegisterChord("D_Minor", row({0.3f, 0.45f, 0.7f}), 0.1f);
    detector->RegisterChord("G7", row({0.6f, 0.75f, 0.3f, 0.45f}), 0.12f);
    detector->RegisterChord("F_Major", row({0.45f, 0.7f, 0.2f}), 0.1f);
    detector->RegisterChord("A_Minor", row({0.7f, 0.2f, 0.4f}), 0.1f);
    _detected = detector->OnChordDetected().Listen([this](const std::string& name) { HandleChordDetected(name); });
    _withPositions = detector->OnChordDetectedWithPositions().Listen(
        [this](const std::string& name, const std::vector<Vector2>& positions) { HandleChordPositions(name, positions); });
    _started = detector->OnChordStart().Listen([](int) {});
    _ended = detector->OnChordEnd().Listen([this] { HandleChordEnd(); });
  }
  UpdateUi();
}

void MusicAppChordExample::OnDestroy() {
  _detected.Reset();
  _withPositions.Reset();
  _started.Reset();
  _ended.Reset();
}

// The sound depends on the table but the score does not: a name without an entry plays nothing and
// still earns points.
void MusicAppChordExample::HandleChordDetected(const std::string& chordName) {
  if (auto it = _chordAudioMap.find(chordName); it != _chordAudioMap.end()) Samples::PlaySound(_audioSource, *it->second);
  const float now = engine::Time::Now();
  // From a count of 0 both branches give 1, so the first chord needs no special case. At 100
  // points per chord, three quick chords add 100, 200 and 300, for a total of 600.
  if (now - _lastChordTime <= _comboTimeWindow) ++_currentCombo;
  else _currentCombo = 1;
  _currentScore += _currentCombo * _pointsPerChord;
  _lastChordTime = now;
  UpdateUi();
  if (engine::UiText* text = _chordNameText.Get()) {
    std::string shown = chordName;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    text->text = "\xF0\x9F\x8E\xB5 " + shown;  // a musical note
    // The tests read the original name and the first match wins: Major is green, Minor blue, a 7
    // yellow. Any other name keeps the colour of the chord before it.
    if (chordName.find("Major") != std::string::npos) text->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    else if (chordName.find("Minor") != std::string::npos) text->color = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    else if (chordName.find('7') != std::string::npos) text->color = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  }
}

void MusicAppChordExample::HandleChordPositions(const std::string&, const std::vector<Vector2>& positions) {
  const engine::Object* prefab = _noteParticlesPrefab.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!prefab || !camera) return;
  // Each finger gets its own unrotated effect, with 10 passed as the third coordinate of its
  // screen point.
  for (const Vector2& p : positions)
    SpawnEffect(*prefab, camera->ScreenToWorldPoint({p.x, p.y, 10.0f}), engine::Quaternion::identity());
}

void MusicAppChordExample::HandleChordEnd() {
  // Every release schedules its own clearing.
  Invoke("ClearChordName", 1.0f, [this] {
    // Looked up when the timer fires, as the label may be gone a second after the release.
    if (engine::UiText* t = _chordNameText.Get()) t->text.clear();
  });
}

void MusicAppChordExample::UpdateUi() {
  if (engine::UiText* score = _scoreText.Get()) score->text = engine::Format("Score: {0}", _currentScore);
  // A single chord is no combo, so the label stays empty below 2.
  if (engine::UiText* combo = _comboText.Get())
    combo->text = _currentCombo >= 2 ? engine::Format("Combo x{0}", _currentCombo) : std::string();
}

void MusicAppChordExample::ResetGame() {
  _currentScore = 0;
  _currentCombo = 0;
  _lastChordTime = 0.0f;
  UpdateUi();
  if (engine::UiText* text = _chordNameText.Get()) text->text.clear();
}

// ---- basic ----

const std::vector<std::pair<std::string, std::vector<Vector2>>>& BasicChordExample::PixelLayouts() {
  // Built once on first use and shared by later calls. Each name starts with its finger count,
  // which OnStart and HandleChordDetected both read from the text.
  static const std::vector<std::pair<std::string, std::vector<Vector2>>> layouts = {
      {"2F-Horizontal", {{0, 0}, {200, 0}}},
      {"2F-Vertical", {{0, 0}, {0, 200}}},
      {"2F-Diagonal", {{0, 0}, {150, 150}}},
      {"3F-Triangle", {{0, 0}, {-100, 150}, {100, 150}}},
      {"3F-Line", {{-150, 0}, {0, 0}, {150, 0}}},
  };
  return layouts;
}

// Does not search its own object for a detector, so the handle must be assigned before this runs.
// Without one, an error is logged, nothing is registered or heard, and the idle display still
// appears.
void BasicChordExample::OnCreate() {
  if (!_chordDetector)
    InputManagerSystemLog::Error("[BasicChordExample] ChordDetectorInput chưa được gán! Vui lòng gán trong Inspector.");
}

// Listening is tied to the enabled state, so a disabled sample neither counts chords nor changes
// its panel, and enabling it again subscribes anew.
void BasicChordExample::OnEnable() {
  ChordDetectorInput* detector = _chordDetector.Get();
  if (!detector) return;
  _detected = detector->OnChordDetected().Listen([this](const std::string& name) { HandleChordDetected(name); });
  _started = detector->OnChordStart().Listen([this](int count) { HandleChordStart(count); });
  _ended = detector->OnChordEnd().Listen([this] { HandleChordEnd(); });
}

void BasicChordExample::OnDisable() {
  _detected.Reset();
  _started.Reset();
  _ended.Reset();
}

void BasicChordExample::OnStart() {
  if (ChordDetectorInput* detector = _chordDetector.Get()) {
    // Each layout is placed on the screen's centre and read in screen fractions, the units
    // the detector compares; the tolerances are fractions as well.
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    // Subtracting the mean of the points centres the layout. On 1280 by 720, 2F-Horizontal has its
    // mean at (100, 0), so its x fractions are 0.5 - 100/1280 = 0.421875 and 0.578125, both at y
    // 0.5. The screen size is read here only, so a later resize leaves the registered fractions as
    // they are.
    for (const auto& [name, pixels] : PixelLayouts()) {
      Vector2 centre;
      for (const Vector2& p : pixels) centre = centre + p;
      centre = Vector2(centre.x / static_cast<float>(pixels.size()), centre.y / static_cast<float>(pixels.size()));
      std::vector<Vector2> fractions;
      for (const Vector2& p : pixels) fractions.emplace_back(0.5f + (p.x - centre.x) / w, 0.5f + (p.y - centre.y) / h);
      // The first character of the name picks the tolerance: 0.25 for two fingers, 0.3 for the
      // rest.
      detector->RegisterChord(name, fractions, name[0] == '2' ? 0.25f : 0.3f);
    }
  }
  Show("Waiting for input...", 0, "Idle");
  if (engine::UiImage* panel = _backgroundPanel.Get()) panel->color = _idleColor;
}

void BasicChordExample::Show(const std::string& chord, int fingers, const std::string& status) {
  if (engine::UiText* t = _chordNameText.Get()) t->text = "Chord: " + chord;
  if (engine::UiText* t = _fingerCountText.Get()) t->text = engine::Format("Fingers: {0}", fingers);
  if (engine::UiText* t = _statusText.Get()) t->text = "Status: " + status;
}

// Only the status changes; the name and finger count of the last detected chord stay until the
// next detection.
void BasicChordExample::HandleChordStart(int) {
  if (engine::UiText* t = _statusText.Get()) t->text = "Status: Holding...";
}

void BasicChordExample::HandleChordDetected(const std::string& chordName) {
  ++_totalChordsDetected;
  if (engine::UiImage* panel = _backgroundPanel.Get()) panel->color = _detectedColor;
  // The count comes from the name's prefix, not from the touches; a name with neither prefix shows
  // 0.
  const int fingers = chordName.rfind("2F-", 0) == 0 ? 2 : chordName.rfind("3F-", 0) == 0 ? 3 : 0;
  Show(chordName, fingers, "Detected!");
}

// Leaves the chord name and finger count on display, so the last chord can still be read after the
// fingers lift.
void BasicChordExample::HandleChordEnd() {
  if (engine::UiImage* panel = _backgroundPanel.Get()) panel->color = _idleColor;
  if (engine::UiText* t = _statusText.Get()) t->text = "Status: Idle";
}

}  // namespace CoreModules::InputManagerSystem::Examples
