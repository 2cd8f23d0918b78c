// Device logic on the recording device: format choice and its log, blend presets, loss and reset, caches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/graphics/DeviceResetListener.h"
#include "engine/graphics/FrameTimer.h"
#include "engine/graphics/GraphicsFixture.h"
#include "engine/graphics/Texts.h"
#include "engine/system/Window.h"

namespace {

namespace fmt = platform::fmt;
using platform::DisplayMode;

// Drives a GraphicsDevice over a recording backend, which keeps the calls it receives, so that
// formats, blend factors, bound textures and draws can be compared without a display. The
// FormatTest cases lend a new backend, arrange its desktop, modes or failures, and only then call
// Create, because that is when formats are chosen and logged. The DeviceTest cases start from a
// device that is already running and put it through resets, losses and failed scenes. They check
// what listeners, views, caches and queued items are left with, mostly by what the backend last
// received.
std::string Line(const char* format, int back, int depth, int tex, int hz) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, back, depth, tex, hz);
    return std::string(buffer) + "\n";
}

// A window and a device on a recording backend set up by the test.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the path is changed, so that TearDown can put it back.
        previousLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        Tolm::WindowDesc desc;
        // Every mode list below is searched for this size, and asking for full screen lets the
        // tests see when the device turns it down.
        desc.width = 1024.0f;
        desc.height = 768.0f;
        desc.fullScreen = true;
        ASSERT_TRUE(window_.Create(desc));
        Fresh();
    }
    // A new device on a new backend, for the next case.
    void Fresh() {
        // The old device goes first because it works on the old backend, which the next line
        // destroys.
        device_.reset();
        owned_ = std::make_unique<platform::RecordingBackend>();
        backend_ = owned_.get();
        platform::GraphicsBackends().Lend(backend_);
        device_ = std::make_unique<Tolm::GraphicsDevice>();
        // The backend is on loan just while the device is constructed. The device keeps working on
        // it afterwards, while owned_ holds the ownership.
        platform::GraphicsBackends().Lend(nullptr);
    }
    void TearDown() override {
        // Dropped before the log path is restored, so anything it logs on the way out stays in
        // this test's folder.
        device_.reset();
        Tolm::SetLogPath(previousLog_.c_str());
    }
    std::string Log() const { return testsupport::ReadFileBytes(dir_ / "Log.txt"); }

    testsupport::TempDir dir_;
    std::string previousLog_;
    Tolm::Window window_;
    std::unique_ptr<platform::RecordingBackend> owned_;
    platform::RecordingBackend* backend_ = nullptr;
    // Declared last, so it is destroyed before the backend and the window it works on.
    std::unique_ptr<Tolm::GraphicsDevice> device_;
};

struct ModeCase {
    const char* what;
    DisplayMode desktop;
    std::vector<DisplayMode> modes;
    // The expected back format and refresh rate; 0 in both means that no full-screen mode was
    // found.
    int back;
    int refresh;
};

TEST_F(FormatTest, FullScreenSearchFollowsFormatOrderAndSixtyHertz) {
    // Only modes of the window's size count, so in the second row 800 by 600 at 60 Hz is passed
    // over and the last match, 85 Hz, wins. The format outranks the rate: in the third row
    // A8R8G8B8 at 70 Hz replaces X8R8G8B8 at 60. The depth of the desktop decides which formats
    // are tried, so the last row finds nothing although the size and the rate fit.
    const ModeCase cases[] = {
        {"60 Hz wins among several",
         {1920, 1080, 75, fmt::kX8R8G8B8},
         {{1024, 768, 75, fmt::kX8R8G8B8}, {1024, 768, 60, fmt::kX8R8G8B8}, {1024, 768, 85, fmt::kX8R8G8B8}},
         fmt::kX8R8G8B8,
         60},
        {"else the last enumerated",
         {1920, 1080, 75, fmt::kX8R8G8B8},
         {{1024, 768, 75, fmt::kX8R8G8B8}, {800, 600, 60, fmt::kX8R8G8B8}, {1024, 768, 85, fmt::kX8R8G8B8}},
         fmt::kX8R8G8B8,
         85},
        {"a later deep format replaces",
         {1920, 1080, 60, fmt::kA8R8G8B8},
         {{1024, 768, 60, fmt::kX8R8G8B8}, {1024, 768, 70, fmt::kA8R8G8B8}},
         fmt::kA8R8G8B8,
         70},
        {"16-bit desktop: X1R5G5B5 replaces R5G6B5",
         {1024, 768, 60, fmt::kR5G6B5},
         {{1024, 768, 60, fmt::kR5G6B5}, {1024, 768, 60, fmt::kX1R5G5B5}, {1024, 768, 60, fmt::kX8R8G8B8}},
         fmt::kX1R5G5B5,
         60},
        {"16-bit desktop ignores deep modes", {1024, 768, 60, fmt::kR5G6B5}, {{1024, 768, 60, fmt::kX8R8G8B8}}, 0, 0},
    };
    for (const ModeCase& c : cases) {
        Fresh();
        backend_->desktop = c.desktop;
        backend_->modes = c.modes;
        // Create succeeds in the last row as well: having no full-screen mode is an outcome, not a
        // failure.
        ASSERT_TRUE(device_->Create(&window_)) << c.what;
        EXPECT_EQ(device_->GetFullScreenRecord().backFormat, c.back) << c.what;
        EXPECT_EQ(device_->GetFullScreenRecord().refresh, c.refresh) << c.what;
        EXPECT_EQ(device_->IsFullScreenPossible(), c.back != 0) << c.what;
    }
}

TEST_F(FormatTest, LogsEachRecordWithItsNumbers) {
    // Desktop and mode differ in both format and rate, so a line that took its numbers from the
    // wrong record would not match.
    backend_->desktop = {1920, 1080, 59, fmt::kX8R8G8B8};
    backend_->modes = {{1024, 768, 60, fmt::kA8R8G8B8}};
    ASSERT_TRUE(device_->Create(&window_));
    std::string log = Log();
    // The first number follows the back format, 22 for the X8R8G8B8 desktop and 21 for the
    // A8R8G8B8 mode, and the last is the rate. The two in the middle are the same in both records.
    EXPECT_NE(log.find(Line(Tolm::gfxtext::WindowedFormatDone, 22, 80, 21, 59)), std::string::npos);
    EXPECT_NE(log.find(Line(Tolm::gfxtext::FullScreenFormatDone, 21, 80, 21, 60)), std::string::npos);
    EXPECT_EQ(log.find(Tolm::gfxtext::FullScreenUnavailable), std::string::npos);
    EXPECT_TRUE(window_.IsFullScreen());
}

TEST_F(FormatTest, NoFullScreenModeForcesWindowedWithATriangleLine) {
    // The only mode has the wrong size. The window asked for full screen, so its state must be
    // changed by Create as well.
    backend_->modes = {{800, 600, 60, fmt::kX8R8G8B8}};
    ASSERT_TRUE(device_->Create(&window_));
    EXPECT_FALSE(device_->IsFullScreenPossible());
    EXPECT_FALSE(window_.IsFullScreen());
    EXPECT_NE(Log().find(std::string(Tolm::gfxtext::FullScreenUnavailable) + "\n"), std::string::npos);
}

TEST_F(FormatTest, ScaledFullScreenTakesTheDesktopMode) {
    // The listed 1024 by 768 mode at 60 Hz would win an ordinary search; with scaling it is passed
    // over for the desktop's own 144 Hz.
    backend_->scalesFullScreen = true;
    backend_->desktop = {1920, 1080, 144, fmt::kX8R8G8B8};
    backend_->modes = {{1024, 768, 60, fmt::kX8R8G8B8}};
    ASSERT_TRUE(device_->Create(&window_));
    // The display keeps its 144 Hz: vertical sync alone would run the game fast, so the timer paces.
    EXPECT_EQ(device_->GetFullScreenRecord().refresh, 144);
    EXPECT_TRUE(device_->NeedsFrameTimer());
}

TEST_F(FormatTest, FailuresLogTheirLineAndFail) {
    struct Case {
        const char* what;
        // Breaks one step of the new backend. The lambdas capture nothing, which is what lets them
        // convert to a plain function pointer.
        void (*arrange)(platform::RecordingBackend*);
        const char* line;
    };
    const Case cases[] = {
        {"desktop", [](platform::RecordingBackend* b) { b->desktop.format = 0; }, Tolm::gfxtext::WindowedFormatFailed},
        {"enumeration", [](platform::RecordingBackend* b) { b->failEnumeration = true; },
         Tolm::gfxtext::FullScreenFormatFailed},
        {"capabilities", [](platform::RecordingBackend* b) { b->failCapabilities = true; }, Tolm::gfxtext::CapsFailed},
        {"device", [](platform::RecordingBackend* b) { b->failDevice = true; }, Tolm::gfxtext::DrawDeviceFailed},
    };
    for (const Case& c : cases) {
        Fresh();
        // Empties the log, which still holds the lines of the case before.
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        c.arrange(backend_);
        EXPECT_FALSE(device_->Create(&window_)) << c.what;
        std::string log = Log();
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << c.what;
        // Nothing after the failure: no success line, and no transform line once the capabilities failed.
        EXPECT_EQ(log.find(Tolm::gfxtext::DeviceInitDone), std::string::npos) << c.what;
        // Both sides are truth values: the transform line must be present for the device row and
        // absent for the others. The row stores this same constant, so comparing the pointers is
        // enough to recognise it.
        EXPECT_EQ(log.find(Tolm::gfxtext::TransformHardware) != std::string::npos,
                  c.line == Tolm::gfxtext::DrawDeviceFailed)
            << c.what;
    }
}

TEST_F(FormatTest, StartUpLogsEveryStepInOrder) {
    Tolm::SetLogPath((dir_ / "Log.txt").c_str());  // without the window's lines
    ASSERT_TRUE(device_->Create(&window_));
    char transform[128];
    std::snprintf(transform, sizeof transform, Tolm::gfxtext::TransformMode, Tolm::gfxtext::TransformHardware);
    // The whole log is compared, so an extra, missing or misplaced line fails. The backend is left
    // at its defaults, which give both records format 22 at 60 Hz.
    const std::string expected = std::string(Tolm::gfxtext::DeviceInitBegin) + "\n" + Tolm::gfxtext::FormatsBegin +
                                 "\n" + Line(Tolm::gfxtext::WindowedFormatDone, 22, 80, 21, 60) +
                                 Line(Tolm::gfxtext::FullScreenFormatDone, 22, 80, 21, 60) +
                                 Tolm::gfxtext::FormatsDone + "\n" + Tolm::gfxtext::Dash40Level3 + "\n" +
                                 Tolm::gfxtext::DrawDeviceBegin + "\n" + transform + "\n" +
                                 Tolm::gfxtext::DrawDeviceDone + "\n" + Tolm::gfxtext::Dash40Level3 + "\n" +
                                 Tolm::gfxtext::DeviceInitDone + "\n" + Tolm::gfxtext::Dash40Level2 + "\n";
    EXPECT_EQ(Log(), expected);
}

TEST_F(FormatTest, FrameTimerRunsOffSixtyHertzOrWithoutVsync) {
    struct Case {
        int refresh;
        bool vsync;
        bool timer;
    };
    // Vertical sync can pace the game only at exactly 60 Hz. One hertz off either way, a rate of
    // 0, or no sync at all brings in the timer.
    const Case cases[] = {{60, true, false}, {59, true, true}, {61, true, true}, {0, true, true}, {60, false, true}};
    for (const Case& c : cases) {
        Fresh();
        // Desktop and mode get the same rate, so the result does not depend on which of the two
        // records is used.
        backend_->desktop.refresh = c.refresh;
        backend_->modes = {{1024, 768, c.refresh, fmt::kX8R8G8B8}};
        backend_->vsync = c.vsync;
        ASSERT_TRUE(device_->Create(&window_));
        EXPECT_EQ(device_->NeedsFrameTimer(), c.timer) << c.refresh << " Hz vsync " << c.vsync;
    }
}

class DeviceTest : public gfxtest::RecordingFixture {};

TEST_F(DeviceTest, PresetZeroRightAfterTheDefaultsChangesNothing) {
    // Counted from here because setting the defaults may already have made calls. None is the
    // preset in force, so asking for it again must send nothing, and Add asked for twice is sent
    // once.
    int before = recording_->blendCalls;
    device_->SetBlendMode(Tolm::kBlendNone);
    EXPECT_EQ(recording_->blendCalls, before);
    device_->SetBlendMode(Tolm::kBlendAdd);
    device_->SetBlendMode(Tolm::kBlendAdd);
    EXPECT_EQ(recording_->blendCalls, before + 1);
    EXPECT_EQ(recording_->src, platform::BlendFactor::SrcAlpha);
    EXPECT_EQ(recording_->dst, platform::BlendFactor::One);
    device_->SetBlendMode(Tolm::kBlendNone);
    // kBlendNone does not switch blending off: it adds the source as it is to the target scaled by
    // the inverse of the source alpha.
    EXPECT_EQ(recording_->src, platform::BlendFactor::One);
    EXPECT_EQ(recording_->dst, platform::BlendFactor::InvSrcAlpha);
}

TEST_F(DeviceTest, PresetOutOfRangeChangesNothingAndResetRestoresTheLastGoodOne) {
    // A preset other than the default, so that falling back to the default would be noticed, both
    // after a bad number and after the reset.
    device_->SetBlendMode(Tolm::kBlendMul);
    int calls = recording_->blendCalls;
    for (int bad : {7, -1, 1000}) {
        device_->SetBlendMode(bad);
        EXPECT_EQ(device_->GetBlendMode(), Tolm::kBlendMul);
    }
    EXPECT_EQ(recording_->blendCalls, calls);
    EXPECT_TRUE(graphics_->Reset());
    EXPECT_EQ(device_->GetBlendMode(), Tolm::kBlendMul);
    EXPECT_EQ(recording_->src, platform::BlendFactor::Zero);
    EXPECT_EQ(recording_->dst, platform::BlendFactor::SrcColor);
}

// Records the order of the calls it gets.
class OrderListener : public Tolm::DeviceResetListener {
public:
    OrderListener(std::string* log, char name) : log_(log), name_(name) {}
    void OnDeviceLost() override { *log_ += std::string("lost") + name_ + " "; }
    void OnDeviceReset() override { *log_ += std::string("reset") + name_ + " "; }

private:
    // Shared by several listeners to show their order. It is not owned and must outlive them.
    std::string* log_;
    char name_;
};

TEST_F(DeviceTest, ResetTellsListenersLostThenResetInOrder) {
    std::string log;
    OrderListener a(&log, 'A'), b(&log, 'B');
    graphics_->AddResetListener(&a);
    // A null listener is ignored: it is neither called nor does it upset the order of the others.
    graphics_->AddResetListener(nullptr);
    graphics_->AddResetListener(&b);
    int resets = recording_->resets;
    EXPECT_TRUE(graphics_->Reset());
    // Every listener hears of the loss before any hears of the reset, so all of them can let go of
    // their resources before the device is reset.
    EXPECT_EQ(log, "lostA lostB resetA resetB ");
    EXPECT_EQ(recording_->resets, resets + 1);
    graphics_->RemoveResetListener(&a);
    graphics_->RemoveResetListener(&a);  // absent: nothing
    log.clear();
    graphics_->Reset();
    EXPECT_EQ(log, "lostB resetB ");
    // The listener is a local, and the list keeps its pointer, so it has to be taken out before
    // the test ends.
    graphics_->RemoveResetListener(&b);
}

TEST_F(DeviceTest, LostDeviceWaitsThenResetsAndReportsTheResetsResult) {
    gfxtest::FakeClock clock;
    // Waiting now goes through the fake clock, which records each wait, so the rounds can be
    // counted.
    platform::ClockBackends().Lend(&clock);
    std::string log;
    OrderListener listener(&log, 'L');
    graphics_->AddResetListener(&listener);

    struct Case {
        // How many rounds the device stays unready, then how many of its resets fail. The other
        // fields are what Present returns, the number of waits and whether the device is still
        // lost.
        int lostRounds;
        int failedResets;
        bool presented;
        size_t waits;
        bool lostAfter;
    };
    const Case cases[] = {
        {0, 0, true, 0, false},      // can be reset at once
        {3, 0, true, 3, false},      // three 100 ms waits first
        {0, 1, false, 0, true},      // the reset failed: not a success, still lost
        {150, 0, false, 100, true},  // gives up after 100 rounds
    };
    for (const Case& c : cases) {
        // One clock serves all rows, so the waits of the row before must not be counted again.
        clock.waits.clear();
        device_->SimulateDeviceLost(c.lostRounds, c.failedResets);
        // The device is lost when Present is called, so its result is that of the recovery. With 3
        // unready rounds it waits three times and succeeds; with 150 it stops after 100 waits and
        // returns false.
        EXPECT_EQ(device_->Present(), c.presented) << c.lostRounds << "/" << c.failedResets;
        EXPECT_EQ(clock.waits.size(), c.waits);
        EXPECT_EQ(device_->IsLost(), c.lostAfter);
        if (!clock.waits.empty()) {
            EXPECT_EQ(clock.waits.front(), 100u);
        }
        // A device left lost is reset by the next present.
        device_->SimulateDeviceLost(0, 0);
        EXPECT_TRUE(device_->Present());
    }
    graphics_->RemoveResetListener(&listener);
}

TEST_F(DeviceTest, ViewsAreReleasedAndMadeAgainAcrossAReset) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    ASSERT_TRUE(views->AddSubView("A", 32, 32));
    int live = recording_->liveTextures;
    EXPECT_TRUE(graphics_->Reset());
    // An equal count shows that the old textures were released and the new ones made: a leak would
    // raise it, a texture not made again would lower it.
    EXPECT_EQ(recording_->liveTextures, live);
    // The sub-view is still found by name after the reset, and both of its textures need a new
    // handle.
    Tolm::SubView* sub = views->FindSubView("A");
    EXPECT_NE(sub->GetRenderTexture()->GetHandle(), nullptr);
    EXPECT_NE(sub->GetLightTexture()->GetHandle(), nullptr);
    // The main view took the new back buffer.
    gfxtest::QuadItem item(0, 0, 1, 1, 9);
    item.Queue();
    Render();
    ASSERT_FALSE(recording_->draws.empty());
    // The back buffer is asked for again after the reset, so a view that held on to the old one
    // would not match.
    EXPECT_EQ(recording_->draws.back().target, device_->GetBackBuffer());
}

TEST_F(DeviceTest, TextureCacheForgetsDestroyedTexturesAndResets) {
    auto first = std::make_unique<Tolm::RenderTexture>();
    ASSERT_TRUE(first->Init(4, 4));
    graphics_->SetTexture(first.get());
    EXPECT_EQ(recording_->texture, first->GetHandle());
    // The texture is destroyed while bound, so it has to be unbound and forgotten. Otherwise a new
    // texture at the same address could be taken for the one already set, and its binding skipped.
    first.reset();
    EXPECT_EQ(recording_->texture, nullptr);
    Tolm::RenderTexture second;
    ASSERT_TRUE(second.Init(4, 4));
    graphics_->SetTexture(&second);
    EXPECT_EQ(recording_->texture, second.GetHandle());
    graphics_->Reset();  // the device unbinds; the cache must not think it is still bound
    graphics_->SetTexture(&second);
    EXPECT_EQ(recording_->texture, second.GetHandle());
}

// Moves everything right by its offset (in clip units), through the view's projection.
class OffsetModifier : public Tolm::DrawMatrixModifier {
public:
    explicit OffsetModifier(float offset) : offset_(offset) {}
    void Transform(Tolm::Matrix4* out, const Tolm::View& view) const override {
        // Fills the matrix first; the offset is then added to the finished projection.
        view.GetProjection(out);
        // The x translation, which is element 3 * 4 + 0 = 12 of the flat transform that the test
        // reads back.
        out->m[3][0] += offset_;
    }
    bool Culls() const override { return false; }

private:
    float offset_;
};

TEST_F(DeviceTest, ModifierCacheForgetsDestroyedModifiersAndResets) {
    Tolm::View& view = *graphics_->GetViewManager()->GetMainView();
    Tolm::DrawVertex quad[4] = {};
    // The x offset of the transform the next draw is made with.
    auto drawnOffset = [&] {
        // The strip is held back until the flush, so the flush is needed before the last recorded
        // draw can be read.
        device_->DrawStrip(quad, 4);
        device_->Flush();
        return recording_->draws.back().transform[12];
    };
    std::optional<OffsetModifier> modifier;  // the same address for each modifier it holds
    modifier.emplace(0.5f);
    graphics_->SetMatrixModifier(&*modifier, view);
    // The projection alone sends x 0 to -1, so an offset of 0.5 gives -1 + 0.5 = -0.5. The later
    // modifier with 0.25 gives -0.75.
    EXPECT_FLOAT_EQ(drawnOffset(), -0.5f);
    // Destroying the modifier must clear the cache. The next one has the same address, and a cache
    // comparing pointers would skip it and keep drawing at -0.5.
    modifier.reset();
    modifier.emplace(0.25f);
    graphics_->SetMatrixModifier(&*modifier, view);
    EXPECT_FLOAT_EQ(drawnOffset(), -0.75f);
    graphics_->Reset();  // the device is back at identity; the cache must not skip the same modifier
    graphics_->SetMatrixModifier(&*modifier, view);
    EXPECT_FLOAT_EQ(drawnOffset(), -0.75f);
}

TEST_F(DeviceTest, TexturePathIsCutAt255BytesBetweenCharacters) {
    struct Case {
        std::string path;
        size_t kept;
    };
    // In the second row the character would end at byte 256, so the cut moves back to 254; in the
    // third it ends at exactly 255 and stays whole. The literals are split before bmp because b is
    // a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\x83\x5C" + "bmp", 254},  // the two-byte character would straddle the cut
        {std::string(253, 'a') + "\x83\x5C" + "bmp", 255},
    };
    for (const Case& c : cases) {
        Tolm::Texture texture;
        // No such file exists, so the load fails, but the shortened path is kept all the same.
        EXPECT_FALSE(texture.Load(c.path.c_str()));
        EXPECT_EQ(texture.GetPath(), c.path.substr(0, c.kept));
    }
}

TEST_F(DeviceTest, ViewLookupsByIndexAndName) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    ASSERT_TRUE(views->AddSubView("Beta", 8, 8));
    ASSERT_TRUE(views->AddSubView("Alpha", 16, 16));
    // A name already taken is refused and the first view stays as it was, which the width of 16 on
    // the next line confirms.
    EXPECT_FALSE(views->AddSubView("Alpha", 64, 64));
    EXPECT_EQ(views->FindSubView("Alpha")->GetWidth(), 16.0f);
    EXPECT_EQ(views->FindSubView("Gamma"), nullptr);
    // A negative index gives null, while an index at or past the number of sub-views, 2 here,
    // gives the main view.
    EXPECT_EQ(views->GetView(-1), nullptr);
    EXPECT_EQ(views->GetView(2), views->GetMainView());
    EXPECT_EQ(views->GetView(99), views->GetMainView());
    // NameKey order, whatever the order of creation.
    bool alphaFirst = Tolm::NameKey::Less("Alpha", "Beta");
    EXPECT_EQ(views->GetView(0), views->FindSubView(alphaFirst ? "Alpha" : "Beta"));
    EXPECT_EQ(views->GetView(1), views->FindSubView(alphaFirst ? "Beta" : "Alpha"));
    // Asked again after index 1, so a look-up that could only move forward would fail.
    EXPECT_EQ(views->GetView(0), views->FindSubView(alphaFirst ? "Alpha" : "Beta"));
}

TEST_F(DeviceTest, SubViewThatCannotBeMadeIsNotAdded) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    // A view of 0 by 0 has no textures to work with. It must not stay behind half made, so both
    // the name and the count are checked.
    EXPECT_FALSE(views->AddSubView("Empty", 0, 0));
    EXPECT_EQ(views->FindSubView("Empty"), nullptr);
    EXPECT_EQ(views->GetSubViewCount(), 0);
}

TEST_F(DeviceTest, MainViewThatCannotBeMadeLogsItsFailure) {
    // A manager of its own, so the failed Init does not touch the one that belongs to the device.
    Tolm::ViewManager views;
    EXPECT_FALSE(views.Init(0, 0));
    EXPECT_NE(LogText().find(std::string(Tolm::gfxtext::ViewInitFailed) + "\n"), std::string::npos);
}

TEST_F(DeviceTest, MainViewCoversTheWindowAndProjectsCentreToOrigin) {
    Tolm::MainView* view = graphics_->GetViewManager()->GetMainView();
    EXPECT_EQ(view->GetViewRect(), (Tolm::Rect{0, 0, 1024, 768}));
    Tolm::Matrix4 p;
    view->GetProjection(&p);
    // Starts at 1, so the zeros expected for the centre must really have been written.
    float x = 1;
    float y = 1;
    // Across, 512 * 2 / 1024 - 1 = 0; down, 1 - 384 * 2 / 768 = 0. Screen y grows downwards and
    // clip y upwards, so the top left corner becomes -1, 1 and the bottom right 1, -1.
    p.TransformPoint(512, 384, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    p.TransformPoint(0, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    p.TransformPoint(1024, 768, &x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, -1.0f);
}

TEST_F(DeviceTest, FailedBeginSceneKeepsTheItemsForTheNextFrame) {
    gfxtest::QuadItem item(0, 0, 1, 1, 3);
    item.Queue();
    recording_->ReleaseDevice();  // BeginScene now fails
    Render();
    EXPECT_EQ(item.draws, 0);
    // The item was neither drawn nor dropped: its layer still holds it.
    EXPECT_EQ(graphics_->GetDrawList()->GetLayer(1).size(), 1u);
}

}  // namespace
