// The tower-building and jigsaw scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/BuildingAndPuzzle.h"
#include "samples/input/physics/SceneKit.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The puzzle's controls, by their centres on the canvas.
const Vector2 kStart(200, 690), kHint(340, 690), kReset(480, 690);

// Three unit blocks stand in a column at x = -4, with z = 2, 0 and -2, and share a single settling
// effect.
void BuildTower(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  Object& sparkle = Effect("SettledEffect");
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Block" + std::to_string(i + 1);
    Object& o = Box(name, {-4.0f, 0.5f, 2.0f - 2.0f * static_cast<float>(i)}, Vector3::one());
    o.GetComponent<engine::RigidBody>()->SetAngularDamping(2.0f);
    // Added before BuildingBlock, whose OnCreate looks for a draggable on the same object; without
    // one the block would never hear a drag.
    o.AddComponent<PhysicsDraggable>()._dragForce = 40.0f;
    auto& block = o.AddComponent<BuildingBlock>();
    block._settledEffect = engine::HandleOf(*sparkle.GetComponent<engine::ParticleSystem>());
    // The name is captured by value because the handler runs long after this loop pass has ended.
    block.OnBlockPlaced += [name](int score) { Samples::Note("BlockPlaced", score, name); };
    block.OnBlockFell += [name] { Samples::Note("BlockFell", 0, name); };
    block.OnTowerCollapse += [name] { Samples::Note("TowerCollapse", 0, name); };
    // Activated last, once the components, effect and handlers are all in place.
    o.SetActive(true);
  }
}

void BuildPuzzle(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  auto nearMaterial = Samples::RoleMaterial(Samples::Role::Highlight);
  nearMaterial->name = "NearCorrect";
  Object& managerObject = ctx.WorldObject("PuzzleManager");
  // Kept inactive while the pieces are built: the manager subscribes in OnStart to the pieces its
  // list holds at that moment.
  managerObject.SetActive(false);
  auto& manager = managerObject.AddComponent<PuzzleManager>();
  Object& solvedFx = Effect("SolvedEffect");
  const std::shared_ptr<engine::AudioClip> solved = Clip("pieceSolved");
  for (int i = 0; i < 3; ++i) {
    const std::string id = "Piece_0" + std::to_string(i + 1);
    const float z = 2.0f - 2.0f * static_cast<float>(i);
    Object& target = ctx.WorldObject(id + "_Target", {3.0f, 0.5f, z});
    // The piece itself is not given this quarter turn, so solving has to rotate it as well as move
    // it.
    target.Transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Where the piece belongs: a marked square on the floor.
    Samples::Block(id + "_TargetMark", {0.0f, -0.49f, 0.0f}, {1.2f, 0.02f, 1.2f}, Samples::Role::Target, &target.Transform());
    Object& o = Box(id, {-3.0f, 0.5f, z}, Vector3::one());
    auto* body = o.GetComponent<engine::RigidBody>();
    // Without gravity the piece stays at the target's height of 0.5, so the distance to the target
    // is purely horizontal. The damping below slows it once the pull of the drag ends.
    body->SetUseGravity(false);
    body->SetLinearDamping(4.0f);
    o.AddComponent<PhysicsDraggable>()._dragForce = 40.0f;
    auto& piece = o.AddComponent<PuzzlePiece>();
    piece._pieceId = id;
    piece._correctPosition = target.GetHandle();
    piece._nearCorrectMaterial = nearMaterial;
    piece._solvedEffect = engine::HandleOf(*solvedFx.GetComponent<engine::ParticleSystem>());
    piece._solvedSound = solved;
    piece.OnNearCorrectPosition += [id] { Samples::Note("NearCorrect", 0, id); };
    o.SetActive(true);
    // This order is also the order in which hints solve the pieces.
    manager._puzzlePieces.push_back(engine::HandleOf(piece));
  }
  manager.OnPieceSolved += [](PuzzlePiece& piece, int points) { Samples::Note("PieceCounted", points, piece.PieceId()); };
  manager.OnPuzzleCompleted += [](int score) { Samples::Note("PuzzleCompleted", score); };
  manager.OnTimeUp += [] { Samples::Note("TimeUp"); };
  managerObject.SetActive(true);
  // The manager waits for its controls: the scene's buttons, as a player finds them.
  const engine::Handle<PuzzleManager> m = engine::HandleOf(manager);
  // The offsets turn a centre into a corner, (200, 690) into (140, 670), while the script taps the
  // centre itself. The handle is tested on each click, so a button does nothing once the manager
  // is gone.
  WordButton(ctx, "StartButton", "Start", kStart.x - 60, kStart.y - 20).OnClick() += [m] { if (m) m->StartPuzzle(); };
  WordButton(ctx, "HintButton", "Hint", kHint.x - 60, kHint.y - 20).OnClick() += [m] { if (m) m->UseHint(); };
  WordButton(ctx, "ResetButton", "Reset", kReset.x - 60, kReset.y - 20).OnClick() += [m] { if (m) m->ResetPuzzle(); };
}

}  // namespace

// Each entry carries a smoke script together with the checks on its outcome. The expected numbers
// follow from the component defaults and the scene positions above, so a change to either has to
// be matched here.
void RegisterBuildingScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PhysicsBuilding", "Drag a block and drop it: it snaps to the grid and scores once at rest",
                                       BuildTower);
    Samples::SampleScript s;
    // The finger goes from Block1's place to a point off the grid, (2.4, -1.6), which snaps to (2,
    // -2). It stays down for a second so the block can catch up, and the final wait leaves time
    // for the fall and the 0.5 s of rest.
    s.Drag(Screen(-4.0f, 2.0f), Screen(2.4f, -1.6f), 1.0f, 0, false).Wait(1.0f).Up(0).Wait(1.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("BlockPlaced"), 1, "blocks placed");
                           if (const auto* placed = c.Probes().Last("BlockPlaced")) {
                             // A block on the floor lies far below the bonus height of 5, so it
                             // earns just its 10 points.
                             c.Equal(placed->value, 10.0, "score on the floor");
                             c.Equal(placed->text, std::string("Block1"), "the dragged block");
                           }
                           const auto at = c.Probes().Position("Block1");
                           c.That(at.has_value(), "the block is there");
                           if (at) {
                             c.Near(at->x, 2.0, 0.05, "snapped x");
                             c.Near(at->z, -2.0, 0.05, "snapped z");
                           }
                         }});
    e.seen = {"Block1", "Block2", "Block3"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PhysicsPuzzle",
                                       "Drag each piece onto its outline: it locks in place; the hint solves the next one",
                                       BuildPuzzle);
    Samples::SampleScript s;
    // Start has to be tapped first, since the manager ignores pieces solved while no game is
    // running.
    s.Tap(kStart).WaitFrames(1);
    // The piece trails the finger: a last small move once it has caught up reports it near.
    s.Drag(Screen(-3.0f, 2.0f), Screen(3.0f, 2.0f), 1.0f, 0, false).Wait(1.0f);
    // The extra 0.05 keeps the drop well within the 0.5 snap distance, and the wait after release
    // covers the glide.
    s.MoveAlong(0, Screen(3.0f, 2.0f), Screen(3.05f, 2.0f), 0.1f).Up(0).Wait(0.5f);
    // Piece_01 is already solved by now, so the two hints take Piece_02 and Piece_03.
    s.Tap(kHint).Wait(0.5f).Tap(kHint).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           // Only the dragged piece reports being near; hints solve their pieces
                           // without passing through the drag handler.
                           c.Equal(c.Probes().Count("NearCorrect"), 1, "near notices");
                           c.Equal(c.Probes().Count("PieceCounted"), 3, "pieces counted");
                           c.Equal(c.Probes().SoundCount("pieceSolved"), 3, "solved sounds");
                           c.Equal(c.Probes().Count("PuzzleCompleted"), 1, "completions");
                           // Three pieces at 100 points each; the time limit is left at 0, so no
                           // bonus is added.
                           if (const auto* done = c.Probes().Last("PuzzleCompleted")) c.Equal(done->value, 300.0, "score");
                           const auto at = c.Probes().Position("Piece_01");
                           // This tolerance is tighter than the 0.01 at which the glide ends, so
                           // it also proves that the final step set the exact position.
                           c.That(at && std::abs(at->x - 3.0f) < 1e-3f && std::abs(at->z - 2.0f) < 1e-3f,
                                  "the dragged piece glided onto its target");
                         }});
    e.seen = {"Piece_01", "Piece_02", "Piece_03"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
