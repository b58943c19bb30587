/*
 * Checks the posted-message layer over Qt's event loop, and the component and exception helpers
 * beside it. RegisterWindow ties a handler to a QObject and gives a handle; PostMessage queues for
 * that handle, and the handler runs when processEvents turns the loop. The tests therefore post,
 * check or change something, run the loop and then look at what arrived. The application exception
 * handler is shared state, so each test that sets one takes it away again.
 */
#include "vcl/Messages.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The event reaches the handler by reference, so its three values are copied out for checking
// after delivery.
struct Received {
    unsigned Msg;
    WPARAM W;
    LPARAM L;
};

}  // namespace

TEST(PostedMessages, ArriveLaterInOrderWithTheirArguments)
{
    QObject window;
    std::vector<Received> got;
    HWND h = RegisterWindow(&window, [&](const TMessageEvent& m) { got.push_back({m.Msg, m.WParam, m.LParam}); });
    ASSERT_NE(h, 0u);
    EXPECT_EQ(WindowHandleOf(&window), h);
    EXPECT_TRUE(PostMessage(h, 2058, 1, 2));
    EXPECT_TRUE(PostMessage(h, 1234));
    EXPECT_TRUE(got.empty());  // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Msg, 2058u);
    EXPECT_EQ(got[0].W, 1);
    EXPECT_EQ(got[0].L, 2);
    EXPECT_EQ(got[1].Msg, 1234u);
}

TEST(PostedMessages, ClosedWindowGetsNothingAndItsHandleDies)
{
    int calls = 0;
    HWND h = 0;
    {
        auto* window = new QObject;
        h = RegisterWindow(window, [&](const TMessageEvent&) { ++calls; });
        // Made the main window so that the last check can show its handle falling back to 0 on
        // deletion.
        SetMainWindowHandle(h);
        EXPECT_TRUE(PostMessage(h, 2138));
        delete window;  // queued message is dropped with the window
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(PostMessage(h, 2138));
    EXPECT_EQ(MainWindowHandle(), 0u);
}

TEST(PostedMessages, UnregisteredWindowStopsReceiving)
{
    QObject window;
    int calls = 0;
    HWND h = RegisterWindow(&window, [&](const TMessageEvent&) { ++calls; });
    EXPECT_EQ(RegisterWindow(&window, [&](const TMessageEvent&) { calls += 10; }), h);  // same handle, new handler
    PostMessage(h, 1);
    QCoreApplication::processEvents();
    // One message adds 10: the first handler would have given 1, and both together 11.
    EXPECT_EQ(calls, 10);
    UnregisterWindow(h);
    EXPECT_FALSE(PostMessage(h, 1));
    EXPECT_EQ(WindowHandleOf(&window), 0u);
}

#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

TEST(Components, TagsNamesAndGuardedActions)
{
    QObject owner;
    auto* child = new QObject(&owner);
    child->setObjectName(QStringLiteral("btnEmail"));
    EXPECT_EQ(Tag(child), 0);
    SetTag(child, 9999);
    EXPECT_EQ(Tag(child), 9999);
    // The lookup ignores case: btnEmail is found as BTNEMAIL.
    EXPECT_EQ(FindComponent(&owner, QStringLiteral("BTNEMAIL")), child);
    EXPECT_EQ(FindComponent(&owner, QStringLiteral("btnPrint")), nullptr);

    QStringList handled;
    SetApplicationExceptionHandler([&](const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw Exception(QStringLiteral("Posting failed")); }));
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    SetApplicationExceptionHandler(nullptr);
    // The thrown 42 is no std::exception, yet the handler is called for it too, hence two entries.
    ASSERT_EQ(handled.size(), 2);
    EXPECT_EQ(handled[0], QStringLiteral("Posting failed"));
}

// A handler that raises hands its error to the application's handler: nothing leaves the
// delivery into the event loop, and the messages after it still arrive.
TEST(PostedMessages, HandlerErrorsGoToTheApplicationHandler)
{
    QObject window;
    int calls = 0;
    HWND h = RegisterWindow(&window, [&](const TMessageEvent& m) {
        ++calls;
        if (m.Msg == 1)
            throw Exception(QStringLiteral("Close refused"));
    });
    QStringList handled;
    SetApplicationExceptionHandler([&](const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    PostMessage(h, 1);
    PostMessage(h, 2);
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    QCoreApplication::processEvents();
    // The handler captures the local list by reference and must go before the list does.
    SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handled, QStringList{QStringLiteral("Close refused")});
}
