#include "engine/window/WindowRunner.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/render/gl/Graphics.h"
#include "engine/render/gl/ShaderAsset.h"

namespace engine {

// The GUI pass drawn in the window by ImGui's own SDL2 and OpenGL3 backends. The mouse
// reaches ImGui through the engine's input state (so touches drive it too); the SDL
// backend adds the keyboard and text input.
class WindowRunner::GuiPass {
 public:
  GuiPass(Runtime& runtime, Window& window, GlRenderer& renderer) : renderer_(renderer), runtimeId_(runtime.Id()) {
    GuiSystem& gui = runtime.Extension<GuiSystem>();
    context_ = gui.Context();
    Use use(context_);
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.NativeHandle()), window.GlContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The font texture now, not at the first draw: the first frame's GUI is built before
    // that draw and would name no texture (its text and shapes would draw black).
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    window.SetEventObserver(&GuiPass::Observe, this);
    window_ = &window;
    overlay_ = renderer_.AddOverlayPass([this] { Draw(); });
  }
  ~GuiPass() {
    renderer_.RemoveOverlayPass(overlay_);
    window_->SetEventObserver(nullptr, nullptr);
    // Without its runtime the GUI context is gone, and the backends' data with it.
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt || rt->Id() != runtimeId_) return;
    Use use(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  GuiPass(const GuiPass&) = delete;
  GuiPass& operator=(const GuiPass&) = delete;

 private:
  struct Use {
    explicit Use(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~Use() { ImGui::SetCurrentContext(previous); }
    ImGuiContext* previous;
  };

  static void Observe(const void* event, void* user) {
    auto* self = static_cast<GuiPass*>(user);
    const auto* e = static_cast<const SDL_Event*>(event);
    if (e->type != SDL_KEYDOWN && e->type != SDL_KEYUP && e->type != SDL_TEXTINPUT) return;
    Use use(self->context_);
    ImGui_ImplSDL2_ProcessEvent(e);
  }

  void Draw() {
    GuiSystem* gui = GuiSystem::CurrentOrNull();
    if (!gui || gui->Context() != context_) return;
    const ImDrawData* data = gui->DrawData();
    // A frame that draws nothing costs the driver nothing: the backend would still save and
    // restore the GL state, make and delete a vertex array and bind a texture back.
    if (!data || data->TotalVtxCount == 0) return;
    Use use(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(data));
  }

  GlRenderer& renderer_;
  std::uint64_t runtimeId_;
  Window* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  int overlay_ = 0;
};

WindowRunner::WindowRunner(Runtime& runtime, Window& window, WindowRunOptions options)
    : runtime_(runtime), window_(window), options_(std::move(options)) {
  // Materials made by name from here on carry their shader asset's declared defaults.
  ShaderAssets::RegisterAll();
  renderer_ = std::make_unique<GlRenderer>(runtime_, options_.renderer);
  if (options_.gui) gui_ = std::make_unique<GuiPass>(runtime_, window_, *renderer_);
}

WindowRunner::~WindowRunner() {
  gui_.reset();  // before the renderer it draws through
  renderer_.reset();
}

bool WindowRunner::RunFrame() {
  if (done_) return false;
  if (!window_.PumpEvents(runtime_) || runtime_.QuitRequested()) {
    done_ = true;
    return false;
  }
  const bool last = options_.frames > 0 && framesRun_ + 1 >= options_.frames;
  if (last && !options_.screenshotPath.empty()) Graphics::CaptureScreenshot(options_.screenshotPath);

  double seconds = runtime_.HeadlessFrameSeconds();
  double start = 0.0;
  if (options_.timing == FrameTiming::RealTime) {
    start = runtime_.Clock().RealSeconds();
    if (lastStart_ >= 0.0) seconds = std::max(0.0, start - lastStart_);
    lastStart_ = start;
  }
  lastFrameSeconds_ = seconds;
  runtime_.Step(seconds);
  window_.Present();
  ++framesRun_;

  if (options_.timing == FrameTiming::RealTime) {
    double target = runtime_.TimeData().targetFrameRate;
    // Without a target, vsync is what paces the loop; where the swap does not wait (a
    // driver that refused it, a virtual display) a frame still lasts one refresh, or the
    // loop runs flat out: a core busy on frames nobody sees, and input read per frame (a
    // throw's speed from its last samples) sees most of them stand still.
    if (target <= 0 && window_.VsyncWanted()) target = window_.RefreshRate();
    if (target > 0) {
      const double wait = start + 1.0 / target - runtime_.Clock().RealSeconds();
      if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
  }
  if (last || runtime_.QuitRequested()) done_ = true;
  return !done_;
}

int WindowRunner::Run() {
  while (RunFrame()) {
  }
  if (!options_.screenshotPath.empty()) {
    std::error_code ec;
    if (!std::filesystem::exists(options_.screenshotPath, ec)) {
      Log::Error("[Window] The screenshot '" + options_.screenshotPath + "' was not written");
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
