/*
 * Checks the order in which a waiting routine and its owner go away, for several ways of
 * destroying the owner late in a frame. GuardedDialog starts a routine that holds a DialogGuard
 * and never finishes, so the guard goes only when the routine's frame is dropped. Guard and dialog
 * each write a line to a shared log as they go. One parameterised test runs every way of
 * destroying and expects the guard's line before the dialog's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestPlatform.h"

namespace {

using namespace engine;
using testing_support::TestGame;

// Objects destroyed after the routine phase of a frame (by a click, a tween, another's destroy hook, a scene
// load or the engine going) still have routines waiting. Those routines' frames must go while their owner's
// memory is there: a local that touches its owner as it goes reads freed memory otherwise.

class GuardedDialog;

/// Touches the dialog as it goes, as a guard that puts a dialog's state back does.
struct DialogGuard {
    GuardedDialog* dialog;
    ~DialogGuard();
};

class GuardedDialog : public Component {
public:
    GuardedDialog() { DrawGuiAtDepth(10); }
    // The log is dereferenced without a check here and in the guard, so it has to be set before
    // the dialog can go or its routine starts.
    ~GuardedDialog() override { log->push_back("freed"); }
    // Virtual, and it reads the name through the owning object, so the guard's call needs both the
    // component and its object to be still intact.
    virtual std::string Leaving() const { return "left " + GetObject().Name(); }

    std::vector<std::string>* log = nullptr;

    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    Routine Hold() {
        DialogGuard guard{this};
        // The condition is never true, so the routine stays suspended here with the guard alive in
        // its frame.
        co_await Until([] { return false; });
    }

protected:
    void OnGui(Gui& gui) override {
        if (gui.Button({100, 100, 200, 100}, "Close", ButtonStyle{})) GetObject().Destroy();
    }
};

// Defined down here because the body needs the complete GuardedDialog, which is only declared
// where the guard is.
DialogGuard::~DialogGuard() {
    dialog->log->push_back(dialog->Leaving());
}

/// Closes the dialog it was given when it goes itself.
class Closer : public Component {
public:
    Ref<Object> dialog;

protected:
    void OnDestroy() override {
        // The Ref reads empty once the dialog is destroyed, so nothing happens if the dialog went
        // first.
        if (Object* d = dialog.Get()) d->Destroy();
    }
};

struct LateDestroy {
    const char* how;
    std::function<void(TestGame&, Object& dialog)> destroy;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const LateDestroy& c, std::ostream* out) {
    *out << c.how;
}

class LateDestroyTest : public ::testing::TestWithParam<LateDestroy> {};

TEST_P(LateDestroyTest, AWaitingRoutineGoesBeforeItsOwnersMemory) {
    // Declared before the game so that it outlives it: the last entries may be written while the
    // game is being torn down.
    std::vector<std::string> log;
    auto game = std::make_unique<TestGame>();
    game->World().RegisterScene("Level", [](World& w) { w.Create("board"); });
    game->World().RegisterScene("Map", [](World&) {});
    game->World().LoadScene("Level");
    // A scene is loaded at the end of a frame, so this step comes before the dialog is made;
    // otherwise the load of Level would sweep the dialog away.
    game->Step();
    Object& object = game->World().Create("dialog");
    GuardedDialog& dialog = object.Add<GuardedDialog>();
    dialog.log = &log;
    dialog.Hold();
    game->Steps(2);  // the button has been shown

    GetParam().destroy(*game, object);
    // Tearing the game down is the destruction itself in the case ByTheEngineGoing, whose function
    // is empty. In the others the dialog is expected to have gone already, and a second pair of
    // entries here would fail the comparison.
    game.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"left dialog", "freed"}));
}

InputEvents Press(Vec2 at) {
    return {{InputEvent::Type::PointerDown, 0, at}};
}
InputEvents Release(Vec2 at) {
    return {{InputEvent::Type::PointerUp, 0, at}};
}

// The text in `how` also becomes the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Engine, LateDestroyTest,
                         ::testing::Values(LateDestroy{"ByAGuiClick",
                                                       [](TestGame& game, Object&) {
                                                           game.Step(Press({150, 150}));
                                                           game.Step(Release({150, 150}));
                                                           game.Step();
                                                       }},
                                           LateDestroy{"ByATweenCompletion",
                                                       [](TestGame& game, Object& dialog) {
                                                           // The callback keeps a Ref and not a reference, so
                                                           // it finds nothing if the dialog is gone by the time
                                                           // the tween completes.
                                                           Ref<Object> ref(dialog);
                                                           game.engine->Tweens().ScaleTo(
                                                               dialog, {0, 0, 1}, {.seconds = 0.1, .onComplete = [ref] {
                                                                                       if (Object* d = ref.Get())
                                                                                           d->Destroy();
                                                                                   }});
                                                           game.Steps(10);
                                                       }},
                                           LateDestroy{"ByAnotherObjectsDestroyHook",
                                                       [](TestGame& game, Object& dialog) {
                                                           Closer& closer = game.World().Create("closer").Add<Closer>();
                                                           closer.dialog = dialog;
                                                           game.Step();
                                                           // The closer's hook waits for the end of the frame,
                                                           // so the dialog is destroyed while that frame's
                                                           // destroyed objects are already being dealt with.
                                                           closer.GetObject().Destroy();
                                                           game.Step();
                                                       }},
                                           LateDestroy{"ByASceneLoad",
                                                       [](TestGame& game, Object&) {
                                                           game.World().LoadScene("Map");
                                                           game.Step();
                                                       }},
                                           LateDestroy{"ByTheEngineGoing", [](TestGame&, Object&) {}}),
                         [](const ::testing::TestParamInfo<LateDestroy>& info) { return std::string(info.param.how); });

}  // namespace
