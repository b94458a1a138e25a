// Frame time of the windowed draw path for a busy level: lit boxes with one shadow map,
// sprites, a trail, particles and a world text, drawn into an offscreen-sized window
// (Mesa's llvmpipe under Xvfb). Needs a display; without one it says so and exits 0.
// The same level with its pieces sharing a material per mesh (as the game's looks do) shows
// what drawing a mesh's pieces as one instanced draw saves against one draw each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"

namespace {

// Every piece its own material, or the pieces of a mesh one material between them.
void BuildBusyLevel(bool shared) {
  using namespace engine;
  Object& cam = Object::Create("Camera");
  cam.SetTag("MainCamera");
  cam.Transform().SetPosition({0, 9, -16});
  cam.Transform().SetEulerAngles({28, 0, 0});
  cam.AddComponent<Camera>();
  Object& sun = Object::Create("Sun");
  sun.Transform().SetEulerAngles({55, 30, 0});
  sun.AddComponent<Light>().castsShadows = true;
  auto floor = Material::Create("Default/Lit");
  Object& ground = Object::Create("Table");
  ground.AddComponent<MeshFilter>(Mesh::Find("plane"));
  ground.AddComponent<MeshRenderer>().SetSharedMaterial(floor);
  const char* meshes[] = {"box", "cylinder", "sphere", "capsule"};
  std::shared_ptr<Material> perMesh[4];
  for (int m = 0; m < 4; ++m) {
    perMesh[m] = Material::Create("Default/Lit");
    perMesh[m]->SetColor("_Color", Color(0.3f + 0.1f * m, 0.5f, 0.8f, 1.0f));
  }
  for (int i = 0; i < 240; ++i) {
    Object& o = Object::Create("Piece");
    o.Transform().SetPosition({static_cast<float>(i % 16) * 0.6f - 4.5f, 0.5f + static_cast<float>(i / 48) * 1.1f,
                               static_cast<float>((i / 16) % 3) * 1.2f});
    o.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    o.AddComponent<MeshFilter>(Mesh::Find(meshes[i % 4]));
    auto material = shared ? perMesh[i % 4] : Material::Create("Default/Lit");
    if (!shared) material->SetColor("_Color", Color(0.3f + 0.002f * i, 0.5f, 0.8f, 1.0f));
    o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  }
  auto texture = std::make_shared<Texture2D>(8, 8);
  auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 8, 8));
  for (int i = 0; i < 40; ++i) {
    Object& o = Object::Create("Coin");
    o.Transform().SetPosition({static_cast<float>(i % 10) - 5.0f, 6.0f + static_cast<float>(i / 10), -2.0f});
    o.AddComponent<SpriteRenderer>().sprite = sprite;
  }
  Object& ball = Object::Create("Ball");
  ball.AddComponent<TrailRenderer>();
  auto& particles = Object::Create("Dust").AddComponent<ParticleSystem>();
  particles.main.maxParticles = 400;
  particles.emission.rateOverTime = 200.0f;
  particles.Owner().AddComponent<ParticleSystemRenderer>();
  auto& text = Object::Create("Score").AddComponent<WorldText>();
  text.text = "Level 12  ★ 3";
  text.fontSize = 1.0f;
  text.characterSize = 0.6f;
}

// range(0): 1 when the pieces of a mesh share their material.
void BM_DrawBusyLevel(benchmark::State& state) {
  engine::Runtime runtime;
  engine::WindowSettings settings;
  settings.vsync = false;
  auto window = engine::Window::Open(settings);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  engine::WindowRunOptions options;
  options.timing = engine::FrameTiming::Fixed;
  options.gui = false;
  engine::WindowRunner runner(runtime, *window, options);
  BuildBusyLevel(state.range(0) == 1);
  for (int i = 0; i < 30; ++i) runner.RunFrame();  // programs, meshes and particles warm
  for (auto _ : state) {
    runner.RunFrame();
  }
  state.counters["draws"] = runner.Renderer().LastFrame().drawCalls;
}
BENCHMARK(BM_DrawBusyLevel)->ArgName("shared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::puts("bench_window: needs a display (run it under xvfb-run -a); skipped");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
