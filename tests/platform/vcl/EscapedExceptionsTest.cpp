#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records what would have been shown.
class RecordingDialogs : public TDialogService {
public:
    explicit RecordingDialogs(QStringList& shown) : FShown(shown) {}
    TModalResult MessageDlg(const QString&, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int) override
    {
        EXPECT_EQ(type, TMsgDlgType::mtError);
        EXPECT_EQ(buttons, mbOK);
        FShown << message;
        return mrOk;
    }
    TModalResult MessageDlgWithCheck(const QString&, const QString& message, TMsgDlgType, TMsgDlgButtons, const QString&,
                                     bool&) override
    {
        FShown << message;
        return mrOk;
    }
    void ShowMessage(const QString& message) override { FShown << message; }

private:
    QStringList& FShown;
};

}  // namespace

// An event whose handler raised is dealt with: the message is shown as an error (a silent abort
// shows nothing) and the program goes on; an event without a fault gives its own answer.
TEST(EscapedExceptions, AreShownAndTheEventCountsAsDealtWith)
{
    QStringList shown;
    auto previous = SetDialogService(std::make_unique<RecordingDialogs>(shown));
    const struct {
        std::function<bool()> handler;
        bool answer;
        const char* shown;
    } cases[] = {
        {[] { return false; }, false, nullptr},
        {[] { return true; }, true, nullptr},
        {[]() -> bool { throw Exception(QStringLiteral("Number '1000' already exist")); }, true, "Number '1000' already exist"},
        {[]() -> bool { Abort(); }, true, nullptr},
        {[]() -> bool { throw std::runtime_error("disk full"); }, true, "disk full"},
    };
    for (const auto& c : cases) {
        shown.clear();
        EXPECT_EQ(DeliverShowingEscapes(c.handler), c.answer);
        EXPECT_EQ(shown, c.shown ? QStringList{QString::fromLatin1(c.shown)} : QStringList{});
    }
    SetDialogService(std::move(previous));
}
