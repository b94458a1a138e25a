/*
 * Turns a product code into a catalogue entry and uses it to set up and break a developer-sheet
 * object. Names are normalised before lookup, the entry gives a material kind, and the kind picks
 * a row of presets that feeds surfaces, damping and burst strength. Collisions drive the
 * breakable: a hit swaps the object for a damaged prefab or for broken pieces, and velocity and
 * spin carry over to what replaces it. Flags and the random generator are kept behind pointers,
 * and the transition flag lets an object be replaced once.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/levels/QuorvelDevSheetBreakable.h"
#include "gameplay/levels/QuorvelDevSheetCatalog.h"
#include "gameplay/levels/QuorvelDevSheetIdentity.h"
#include "gameplay/levels/QuorvelDevSheetMaterialPhysics.h"

namespace {

using engine::Vector3;

// The result is a view into the caller's characters, so it must not outlive them. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A string shorter than the prefix is no error: substr stops at its end and the comparison fails.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Grid cells become metres here: PR31-02, 3 x 1 cells, gets the nominal size (1.95, 0.65, 0.65)
// and the folder "PR31-02_Cereal_Box". The depth is one cell whatever the grid size.
void AddEntry(std::map<std::string, QuorvelDevSheetCatalog::Entry, std::less<>>& items, const std::string& code,
              int width, int height, const char* art, const char* gameplay, const std::string& shared,
              MaterialKind physics) {
  QuorvelDevSheetCatalog::Entry e;
  e.sourceArt = art;
  e.folder = code + "_" + art;
  e.gameplay = gameplay;
  e.sharedMaterialCode = shared;
  e.sourcePhysics = physics;
  e.gridWidth = width;
  e.gridHeight = height;
  e.nominalSize = Vector3(static_cast<float>(width) * QuorvelDevSheetCatalog::UnitMetres,
                          static_cast<float>(height) * QuorvelDevSheetCatalog::UnitMetres,
                          QuorvelDevSheetCatalog::UnitMetres);
  // emplace keeps the entry already present, so a repeated code would leave the first one in force
  // without notice.
  items.emplace(code, e);
}

// A process-wide sequence stands in for a fresh unique identifier: seeds differ per
// breakable yet repeat from run to run.
std::uint64_t FreshSeed() {
  // The atomic increment gives concurrent callers different numbers. The mixing steps after it can
  // be undone, so different counts cannot end in the same seed.
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t z = ++counter + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// --- catalogue ----------------------------------------------------------------------------

const std::map<std::string, QuorvelDevSheetCatalog::Entry, std::less<>>& QuorvelDevSheetCatalog::Items() {
  // Built on the first call and constant afterwards, so references and iterators into the map stay
  // valid. Wider pieces name the 1 x 1 code of their art as shared material: PR21-02 and PR41-02
  // both point to PS1-02.
  static const auto items = [] {
    std::map<std::string, Entry, std::less<>> m;
    AddEntry(m, "PC1-01", 1, 1, "Snack", "Paper", "PC1-01", MaterialKind::Snack);
    AddEntry(m, "PC1-02", 1, 1, "Flour_Bag", "Paper", "PC1-02", MaterialKind::Snack);
    AddEntry(m, "PS1-02", 1, 1, "Cereal_Box", "Paper", "PS1-02", MaterialKind::Milk);
    AddEntry(m, "PR21-02", 2, 1, "Cereal_Box", "Paper", "PS1-02", MaterialKind::Milk);
    AddEntry(m, "PR31-02", 3, 1, "Cereal_Box", "Paper", "PS1-02", MaterialKind::Milk);
    AddEntry(m, "PR41-02", 4, 1, "Cereal_Box", "Paper", "PS1-02", MaterialKind::Milk);
    AddEntry(m, "PS1-01", 1, 1, "Milk", "Paper", "PS1-01", MaterialKind::Milk);
    AddEntry(m, "PR21-01", 2, 1, "Milk", "Paper", "PS1-01", MaterialKind::Milk);
    AddEntry(m, "PR31-01", 3, 1, "Milk", "Paper", "PS1-01", MaterialKind::Milk);
    AddEntry(m, "PR12-01", 1, 2, "Milk", "Paper", "PS1-01", MaterialKind::Milk);
    AddEntry(m, "LT1-01", 1, 1, "Snack", "Plastic", "LT1-01", MaterialKind::Snack);
    const char* jars[] = {"Jar_Strawberry", "Jar_Bean", "Jar_Cookies", "Jar_Orange", "Jar_Grape"};
    // Gives GC1-01 to GC1-05, each sharing its own material. The "0" is part of the literal, so
    // this form of code holds up to nine jars.
    for (int i = 0; i < 5; ++i) {
      const std::string code = "GC1-0" + std::to_string(i + 1);
      AddEntry(m, code, 1, 1, jars[i], "Glass", code, MaterialKind::Glass);
    }
    AddEntry(m, "MS1-01", 1, 1, "Jar_Mushroom", "Metal", "MS1-01", MaterialKind::Metal);
    AddEntry(m, "MR13-01", 1, 3, "Jar_Mushroom", "Metal", "MS1-01", MaterialKind::Metal);
    AddEntry(m, "MR12-01", 1, 2, "Jar_Mushroom", "Metal", "MS1-01", MaterialKind::Metal);
    AddEntry(m, "MR21-01", 2, 1, "Jar_Mushroom", "Metal", "MS1-01", MaterialKind::Metal);
    AddEntry(m, "MR41-01", 4, 1, "Jar_Mushroom", "Metal", "MS1-01", MaterialKind::Metal);
    AddEntry(m, "MS1-02", 1, 1, "Jar_Tomato", "Metal", "MS1-02", MaterialKind::Metal);
    AddEntry(m, "MR21-02", 2, 1, "Jar_Tomato", "Metal", "MS1-02", MaterialKind::Metal);
    AddEntry(m, "MR31-02", 3, 1, "Jar_Tomato", "Metal", "MS1-02", MaterialKind::Metal);
    AddEntry(m, "MR41-02", 4, 1, "Jar_Tomato", "Metal", "MS1-02", MaterialKind::Metal);
    AddEntry(m, "MR13-02", 1, 3, "Jar_Tomato", "Metal", "MS1-02", MaterialKind::Metal);
    AddEntry(m, "IS1", 1, 1, "Ice_Square", "Ice", "IS1", MaterialKind::Glass);
    // Each n adds a wide and a tall piece: n = 3 gives IR31 at 3 x 1 and IR13 at 1 x 3, both with
    // the material of IS1.
    for (int n = 2; n <= 5; ++n) {
      AddEntry(m, "IR" + std::to_string(n) + "1", n, 1, "Ice_Square", "Ice", "IS1", MaterialKind::Glass);
      AddEntry(m, "IR1" + std::to_string(n), 1, n, "Ice_Square", "Ice", "IS1", MaterialKind::Glass);
    }
    return m;
  }();
  return items;
}

// The steps depend on their order. "art/PS1_01_Milk.prefab" loses its folder, then its extension,
// becomes "PS1-01_Milk" by the rename and is cut to "PS1-01". Blank input gives an empty string.
std::string QuorvelDevSheetCatalog::Normalize(std::string_view value) {
  std::string_view s = Trim(value);
  if (s.empty()) return {};
  // The folder goes before the extension, so that a dot in a folder name cannot cut off the code
  // itself.
  if (const auto slash = s.find_last_of("/\\"); slash != std::string_view::npos) s = s.substr(slash + 1);
  if (const auto dot = s.rfind('.'); dot != std::string_view::npos) s = s.substr(0, dot);
  std::string text(s);
  struct Rename {
    std::string_view from, to;
  } renames[] = {{"PS1_01", "PS1-01"}, {"PS31-01", "PR31-01"}, {"PS31-02", "PR31-02"}};
  // Renaming comes before the cut at the underscore, because "PS1_01" would otherwise shrink to
  // "PS1". At most one rename applies.
  for (const Rename& r : renames) {
    if (StartsWith(text, r.from)) {
      text = std::string(r.to) + text.substr(r.from.size());
      break;
    }
  }
  if (const auto underscore = text.find('_'); underscore != std::string::npos) text.resize(underscore);
  // 7 is the length of "(Clone)", and the loop also removes repeated marks. The trim that follows
  // drops a space left in front of one, so "IS1 (Clone)" gives "IS1".
  for (std::size_t at; (at = text.find("(Clone)")) != std::string::npos;) text.erase(at, 7);
  return std::string(Trim(text));
}

// On a miss the caller's entry is left untouched; on a hit it receives a full copy.
bool QuorvelDevSheetCatalog::TryGet(std::string_view code, Entry& entry) {
  const auto& items = Items();
  const auto it = items.find(Normalize(code));
  if (it == items.end()) return false;
  entry = it->second;
  return true;
}

// --- material physics ---------------------------------------------------------------------

const QuorvelDevSheetMaterialPhysics::Preset& QuorvelDevSheetMaterialPhysics::PresetOf(MaterialKind kind) {
  // Rows are picked by the number of the enum value, so their order must follow MaterialKind, and
  // a new kind needs a row here and a wider range check. A value outside 0 to 5 reads the Glass
  // row.
  static const Preset presets[] = {
      {0.6f, 0.48f, 0.015f, 0.8f, 0.4f, 0.12f},   // Snack
      {0.6f, 0.48f, 0.015f, 0.25f, 0.4f, 1.05f},  // Milk
      {0.35f, 0.28f, 0.12f, 0.04f, 1.0f, 0.45f},  // Glass
      {0.6f, 0.48f, 0.07f, 0.04f, 0.65f, 1.5f},   // Wood
      {0.8f, 0.64f, 0.015f, 0.04f, 0.45f, 4.0f},  // Rock
      {0.6f, 0.48f, 0.015f, 0.04f, 0.65f, 0.8f},  // Metal
  };
  const int index = static_cast<int>(kind);
  return presets[(index >= 0 && index <= 5) ? index : static_cast<int>(MaterialKind::Glass)];
}

// The fallback of 0.45 equals the Glass mass, in line with the row PresetOf falls back to.
float QuorvelDevSheetMaterialPhysics::TotalMass(MaterialKind kind) {
  const int index = static_cast<int>(kind);
  return (index >= 0 && index <= 5) ? PresetOf(kind).totalMass : 0.45f;
}

MaterialKind QuorvelDevSheetMaterialPhysics::Detect(std::string_view assetName) {
  QuorvelDevSheetCatalog::Entry entry;
  if (!QuorvelDevSheetCatalog::TryGet(assetName, entry)) {
    throw std::invalid_argument("Unknown developer-sheet code '" + QuorvelDevSheetCatalog::Normalize(assetName) +
                                "'");
  }
  return entry.sourcePhysics;
}

// Callers asking for the same kind get the same object, so changing a returned surface changes it
// for everyone holding it. Out-of-range kinds go to the nearest end here: -1 gives the Snack
// surface and 9 the Metal one.
std::shared_ptr<engine::PhysicsMaterial> QuorvelDevSheetMaterialPhysics::SurfaceOf(MaterialKind kind) {
  static std::shared_ptr<engine::PhysicsMaterial> surfaces[6];
  const int index = std::clamp(static_cast<int>(kind), 0, 5);
  auto& surface = surfaces[index];
  if (!surface) {
    const Preset& p = PresetOf(static_cast<MaterialKind>(index));
    surface = engine::PhysicsMaterial::Make(engine::Format("QuorvelDevSheet_{0}", static_cast<MaterialKind>(index)),
                                            p.dynamicFriction, p.staticFriction, p.bounciness);
  }
  return surface;
}

// materialKind and applySurfacePreset are read here and not watched afterwards, so they must be
// set before creation to take effect. With the preset off, colliders and bodies keep their own
// values.
void QuorvelDevSheetMaterialPhysics::OnCreate() {
  if (!applySurfacePreset) return;
  const auto surface = SurfaceOf(materialKind);
  for (engine::Collider* c : Owner().GetComponentsInChildren<engine::Collider>(true)) c->SetMaterial(surface);
  for (engine::RigidBody* b : Owner().GetComponentsInChildren<engine::RigidBody>(true)) {
    b->SetLinearDamping(PresetOf(materialKind).linearDamping);
    b->SetAngularDamping(AngularDamping);
  }
}

// --- breakable ----------------------------------------------------------------------------

QuorvelDevSheetBreakable::QuorvelDevSheetBreakable(const QuorvelDevSheetBreakable& other)
    : engine::Component(other),
      engine::ICollisionHandler(),
      brokenPrefab(other.brokenPrefab),
      damagedPrefabs(other.damagedPrefabs),
      impactThreshold(other.impactThreshold),
      damageThreshold(other.damageThreshold),
      burstImpulse(other.burstImpulse),
      fragmentSeparation(other.fragmentSeparation),
      spinImpulse(other.spinImpulse),
      debrisLifetime(other.debrisLifetime),
      randomSeed(other.randomSeed) {}

// A nonzero randomSeed makes the breakable's random draws repeatable; zero asks for a new seed
// from the sequence.
void QuorvelDevSheetBreakable::OnCreate() {
  const std::uint64_t seed = randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed) : FreshSeed();
  *random_ = std::make_shared<engine::Random>(seed);
}

// Without an identity component the object's name serves as the code. Lookups normalise it, so a
// name such as "PC1-01_Snack(Clone)" still finds PC1-01.
std::string QuorvelDevSheetBreakable::Code() const {
  const auto* identity = Owner().GetComponent<QuorvelDevSheetIdentity>();
  return identity ? identity->gdCode : Owner().Name();
}

// May be null; the callers then treat velocity and spin as zero.
engine::RigidBody* QuorvelDevSheetBreakable::OwnBody() const {
  return Owner().GetComponentInChildren<engine::RigidBody>(true);
}

// Makes a generator on demand, so a draw works even before OnCreate has run. The clamp keeps the
// result between a and b, but b itself can come out, which matters to callers that turn it into an
// index.
float QuorvelDevSheetBreakable::RandomRange(float a, float b) {
  if (!*random_) *random_ = std::make_shared<engine::Random>(FreshSeed());
  return a + (b - a) * std::clamp((*random_)->Value(), 0.0f, 1.0f);
}

// Draws a point in a cube and scales it to length one. A point too near the centre has no
// dependable direction, so up is used instead.
Vector3 QuorvelDevSheetBreakable::RandomDirection() {
  const Vector3 v(RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f));
  return v.sqrMagnitude() > 0.001f ? v.normalized() : Vector3::up();
}

Vector3 QuorvelDevSheetBreakable::Velocity(const engine::RigidBody* body) {
  return body ? body->Velocity() : Vector3::zero();
}

void QuorvelDevSheetBreakable::SetVelocity(engine::RigidBody* body, const Vector3& velocity) {
  if (body) body->SetVelocity(velocity);
}

// Must run before the replacement is made: it appears in the same place, and colliders still
// enabled here would push against it.
void QuorvelDevSheetBreakable::DisableOriginalCollisions() {
  for (engine::Collider* c : Owner().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

// The stronger outcome is tested first, so a hit that reaches both thresholds breaks the object.
// Were damageThreshold 2 and impactThreshold 5, a hit at 3 would damage a whole object and do
// nothing to a damaged one.
void QuorvelDevSheetBreakable::OnCollisionEnter(const engine::Collision& collision) {
  if (*transitioned_ || engine::Time::Now() < *nextImpactTime_) return;
  const float speed = collision.relativeVelocity.magnitude();
  if (speed >= impactThreshold) {
    Break();
  } else if (!*alreadyDamaged_ && speed >= damageThreshold) {
    Damage();
  }
}

// Wood skips the damaged stage. The early returns come before the transition flag is set, so an
// object without a usable damaged prefab stays in play and can still be broken later.
void QuorvelDevSheetBreakable::Damage() {
  if (QuorvelDevSheetMaterialPhysics::Detect(Code()) == MaterialKind::Wood || *transitioned_) return;
  if (damagedPrefabs.empty()) return;
  const auto count = static_cast<int>(damagedPrefabs.size());
  // The draw can equal count, hence the cap: with 3 prefabs a draw of 2.1 picks index 2, and a
  // draw of 3.0 is brought back to 2.
  const int pick = std::min(static_cast<int>(RandomRange(0.0f, static_cast<float>(count))), count - 1);
  engine::Object* prefab = damagedPrefabs[static_cast<std::size_t>(pick)].Get();
  if (!prefab) return;
  *transitioned_ = true;
  DisableOriginalCollisions();
  engine::Transform& t = Transform();
  engine::Object& replacement = engine::Object::Instantiate(*prefab, t.position(), t.rotation());
  // Instantiate is given no parent, so the old object's world scale becomes the local scale of the
  // new one.
  replacement.Transform().SetLocalScale(t.lossyScale());
  engine::RigidBody* body = OwnBody();
  if (auto* newBody = replacement.GetComponentInChildren<engine::RigidBody>(true)) {
    newBody->SetVelocity(Velocity(body));
    newBody->SetAngularVelocity(body ? body->AngularVelocity() : Vector3::zero());
  }
  auto* next = replacement.GetComponent<QuorvelDevSheetBreakable>();
  if (!next) next = &replacement.AddComponent<QuorvelDevSheetBreakable>();
  // The tuning moves over and the generator is shared, so the replacement continues the same
  // random sequence. Marked as already damaged, it ignores further weak hits, and the 0.15 second
  // pause keeps contacts right after the swap from breaking it.
  next->brokenPrefab = brokenPrefab;
  next->damagedPrefabs = damagedPrefabs;
  next->impactThreshold = impactThreshold;
  next->damageThreshold = damageThreshold;
  next->burstImpulse = burstImpulse;
  next->fragmentSeparation = fragmentSeparation;
  next->spinImpulse = spinImpulse;
  next->debrisLifetime = debrisLifetime;
  *next->random_ = *random_;
  *next->alreadyDamaged_ = true;
  *next->nextImpactTime_ = engine::Time::Now() + 0.15f;
  engine::Object::Destroy(Owner());
}

// Without a broken prefab nothing happens and the object stays whole.
void QuorvelDevSheetBreakable::Break() {
  engine::Object* prefab = brokenPrefab.Get();
  if (*transitioned_ || !prefab) return;
  *transitioned_ = true;
  engine::RigidBody* body = OwnBody();
  const Vector3 velocity = Velocity(body);
  // The kind scales both the outward speed and the spin: Glass uses 1.0 and Snack 0.4.
  const float burst = QuorvelDevSheetMaterialPhysics::PresetOf(QuorvelDevSheetMaterialPhysics::Detect(Code()))
                          .breakBurstFactor;
  DisableOriginalCollisions();
  engine::Transform& t = Transform();
  engine::Object& broken = engine::Object::Instantiate(*prefab, t.position(), t.rotation());
  broken.Transform().SetLocalScale(t.lossyScale());

  // Pieces fly away from the middle of the combined renderer bounds, or from the object's position
  // if there are no renderers. The box starts as the first renderer's bounds, because growing a
  // default box would count that box too.
  Vector3 center = broken.Transform().position();
  bool any = false;
  engine::Bounds box;
  for (const engine::MeshRenderer* r : broken.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!any) {
      box = r->WorldBounds();
      any = true;
    } else {
      box.Encapsulate(r->WorldBounds());
    }
  }
  if (any) center = box.center;

  const Vector3 spinBase = body ? body->AngularVelocity() : Vector3::zero();
  for (engine::RigidBody* piece : broken.GetComponentsInChildren<engine::RigidBody>(true)) {
    const Vector3 direction = Vector3(piece->WorldCenterOfMass() - center).normalized();
    // Moving each piece outwards first gives neighbours some room before they get their speed.
    piece->Transform().SetPosition(Vector3(piece->Transform().position() + direction * fragmentSeparation));
    // The random part is 0.35 long against a direction of length one, so a piece strays from its
    // outward path by about 20 degrees at most.
    const Vector3 spread = Vector3(direction + RandomDirection() * 0.35f).normalized();
    // The object's own velocity is kept and the burst added to it. For Snack the added speed lies
    // between 0.22 and 0.48 times burstImpulse.
    piece->SetVelocity(Vector3(velocity + spread * (RandomRange(0.55f, 1.2f) * burst * burstImpulse)));
    piece->SetAngularVelocity(Vector3(spinBase + RandomDirection() * (burst * spinImpulse)));
  }
  // The pieces stay for debrisLifetime, while the whole object is destroyed without that delay.
  engine::Object::Destroy(broken, debrisLifetime);
  engine::Object::Destroy(Owner());
}
