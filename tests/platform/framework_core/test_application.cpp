// The quit sequence, the window list and the handling of unhandled exceptions.
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>

#include "platform/framework/Application.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Window.h"
#include "tests/support/TestServices.h"

namespace {

// One log for the application and its windows, so that the order of events across objects can be
// compared as a single list.
std::vector<std::string> gLog;

class LogApp : public fw::Application {
public:
    // The value Event_CancelClose returns: true stops the quit.
    bool veto = false;
    bool Event_CancelClose() override { gLog.push_back("app cancel-close"); return veto; }
    void Event_Close() override { gLog.push_back("app close"); }
};

class LogWindow : public fw::Window {
public:
    explicit LogWindow(std::string n) : name(std::move(n)) {}
    std::string name;
    bool keepOpen = false;
    bool quitFromClose = false;
    bool Event_CancelClose() override { gLog.push_back(name + " cancel-close"); return keepOpen; }
    void Event_Close() override {
        gLog.push_back(name + " close");
        // Asks for a quit while this window's own close event is still running.
        if (quitFromClose) fw::Application::Instance()->Quit();
    }
};

// The application with two shown windows, a made before b; the log starts empty.
class QuitSequence : public ::testing::Test {
protected:
    void SetUp() override {
        app.Register();
        a = new LogWindow("a");
        b = new LogWindow("b");
        a->Show();
        b->Show();
        gLog.clear();
    }
    // Runs before the members are destroyed, so events still queued are handled while the
    // application exists.
    void TearDown() override { QCoreApplication::processEvents(); }
    LogApp app;
    LogWindow* a = nullptr;
    LogWindow* b = nullptr;
};

TEST_F(QuitSequence, AnyWindowCanVetoAndTheApplicationClosesLast) {
    b->keepOpen = true;
    app.Quit();
    EXPECT_FALSE(app.HasClosed());
    // The front window b is asked first and its veto ends the questions: a is not asked and no
    // close event runs. Both windows therefore stay usable for the second attempt.
    EXPECT_EQ(gLog, (std::vector<std::string>{"app cancel-close", "b cancel-close"}));

    b->keepOpen = false;
    a->quitFromClose = true;   // a quit asked from inside a close event during a quit is harmless
    gLog.clear();
    app.Quit();
    EXPECT_TRUE(app.HasClosed());
    // Every window is asked before the first one closes, so a late veto cannot leave the program
    // half closed. The Quit made from a's close event adds no entries.
    EXPECT_EQ(gLog, (std::vector<std::string>{"app cancel-close", "b cancel-close", "a cancel-close", "b close",
                                              "a close", "app close"}));
    EXPECT_EQ(gLog.back(), "app close");
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "app close"), 1);
}

TEST_F(QuitSequence, ClosingAWindowThatQuitsRunsEachCloseEventOnce) {
    a->quitFromClose = true;
    // The quit starts inside a's close event and so meets a window that is already closing. That
    // window must not get a second event, while b and the application still get theirs.
    a->Close();
    EXPECT_TRUE(app.HasClosed());
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "a close"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "b close"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "app close"), 1);
}

TEST(WindowList, FrontToBackWithTypeAndVisibility) {
    fw::Application app;
    app.Register();
    auto* doc = new fw::Window();
    auto* panel = new fw::Window();
    // The panel will be in front, but its type makes the search for type 0 pass over it and find
    // doc, whose type was left as it is.
    panel->Type = 3;
    EXPECT_EQ(app.FrontWindowOfType(0), nullptr);   // not shown yet
    doc->Show();
    panel->Show();
    EXPECT_EQ(app.WindowAt(0), panel);              // the newest is in front
    EXPECT_EQ(app.FrontWindowOfType(0), doc);
    // Deleting a window is enough to take it off the application's list; no Close is needed.
    delete doc;
    delete panel;
    EXPECT_EQ(app.WindowCount(), 0);
}

TEST(UnhandledExceptions, AreReportedAndTheProgramGoesOn) {
    vmtest::TestServices services;
    fw::Application app;
    app.Register();
    std::vector<std::string> reports;
    fw::services().exceptionReporter = [&](const std::string& m) { reports.push_back(m); };
    fw::Guard([] { throw fw::NilObjectException(); });
    fw::Guard([] { throw std::runtime_error("boom"); });
    fw::Guard([] {});
    // The reporter refers to the local vector, which is destroyed before app and services, so it
    // is taken out while the vector still exists.
    fw::services().exceptionReporter = nullptr;
    // Three guarded calls give two reports, since the one that throws nothing reports nothing.
    ASSERT_EQ(reports.size(), 2u);
    // What went wrong, in the program's language, and never the exception's kind.
    EXPECT_EQ(reports[0], "予期しないエラーが発生しました。\n存在しないオブジェクトが使われました。");
    EXPECT_EQ(reports[0].find("Exception"), std::string::npos);
    EXPECT_NE(reports[1].find("boom"), std::string::npos);
}

// Records the order of the construction hooks. A virtual call from the base constructor would not
// reach these overrides, so they have to be run once the whole object is built.
struct Ordered : fw::Window {
    std::vector<std::string> steps;
    void Layout() override { steps.push_back("Layout"); }
    void CreateControls() override { steps.push_back("CreateControls"); }
    void AddMenuHandlers() override { steps.push_back("AddMenuHandlers"); }
    void Event_Open() override { steps.push_back("Event_Open"); }
};

TEST(WindowConstruction, RunsInTheDesignedOrderAndImplicitInstancesAreMadeOnce) {
    fw::Application app;
    app.Register();
    auto* w = fw::Implicit<Ordered>();
    EXPECT_EQ(w->steps, (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers", "Event_Open"}));
    EXPECT_EQ(fw::Implicit<Ordered>(), w);
    // Asking for the instance again did not run the hooks a second time.
    EXPECT_EQ(w->steps.size(), 4u);
    delete w;
    // The deleted window is forgotten, so this call makes a new one; the next line gets that same
    // window and deletes it.
    EXPECT_NE(fw::Implicit<Ordered>(), nullptr);
    delete fw::Implicit<Ordered>();
}

} // namespace
