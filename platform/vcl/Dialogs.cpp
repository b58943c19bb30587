/*
 * Asks the user something through one replaceable service held in a static slot. The free
 * functions go to Dialogs(), which builds the widget service on first use unless SetDialogService
 * has filled the slot. The widget service's methods differ in the optional parts they hand to
 * DlgRun, which builds a QMessageBox, runs it modally and turns the pressed Qt button back into an
 * mr result. DeliverShowingEscapes sits on top and turns exceptions from an event handler into
 * such messages.
 */
#include "Dialogs.h"

#include "rtl/SysUtils.h"
#include "vcl/Consts.h"
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>

namespace {

// Stays null until Dialogs() or SetDialogService fills it; read the service through Dialogs(),
// which does not hand out null.
std::unique_ptr<TDialogService>& DialogServiceSlot()
{
    static std::unique_ptr<TDialogService> service;
    return service;
}

// One row ties a requested flag to its Qt button and to the result the caller gets. mbAll and
// mbYesToAll share the Qt button YesToAll, so a lookup by qt alone is ambiguous and has to test
// the requested flags too.
struct DlgButtonMap { TMsgDlgBtn flag; QMessageBox::StandardButton qt; TModalResult result; };
constexpr DlgButtonMap DlgButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo}, {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel}, {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry}, {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll}, {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll}, {mbHelp, QMessageBox::Help, mrHelp},
    {mbClose, QMessageBox::Close, mrClose},
};

QString DlgCaption(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return vclconsts::SMsgDlgWarning;
    case TMsgDlgType::mtError: return vclconsts::SMsgDlgError;
    case TMsgDlgType::mtInformation: return vclconsts::SMsgDlgInformation;
    case TMsgDlgType::mtConfirmation: return vclconsts::SMsgDlgConfirm;
    case TMsgDlgType::mtCustom: break;
    }
    return QApplication::applicationName();
}

// Takes a single flag; a combination such as mbYesNo matches no case and gives an empty text.
QString DlgButtonText(TMsgDlgBtn flag)
{
    switch (flag) {
    case mbYes: return vclconsts::SMsgDlgYes;
    case mbNo: return vclconsts::SMsgDlgNo;
    case mbOK: return vclconsts::SMsgDlgOK;
    case mbCancel: return vclconsts::SMsgDlgCancel;
    case mbAbort: return vclconsts::SMsgDlgAbort;
    case mbRetry: return vclconsts::SMsgDlgRetry;
    case mbIgnore: return vclconsts::SMsgDlgIgnore;
    case mbAll: return vclconsts::SMsgDlgAll;
    case mbNoToAll: return vclconsts::SMsgDlgNoToAll;
    case mbYesToAll: return vclconsts::SMsgDlgYesToAll;
    case mbHelp: return vclconsts::SMsgDlgHelp;
    case mbClose: return vclconsts::SMsgDlgClose;
    }
    return QString();
}

// With checkCaption given, a check box named cbViewMessage shows *checked and gives its state
// back when the box closes (also when showing fails).
TModalResult DlgRun(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                    const QString* checkCaption = nullptr, bool* checked = nullptr, const QString& extraText = QString(),
                    const QString& details = QString())
{
    // The box lives on the stack and owns the widgets added below, so they go with it on return or
    // on an exception.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? DlgCaption(type) : title);
    // Messages use CR or CR LF for their line breaks.
    QString text = message;
    // The pair goes first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would
    // leave "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    switch (type) {
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case TMsgDlgType::mtCustom: break;
    }
    QMessageBox::StandardButtons qtButtons;
    for (const auto& b : DlgButtons)
        if (buttons & b.flag)
            qtButtons |= b.qt;
    // A box asked for without a known button still gets OK. No row matches the requested flags
    // then, so the last return of this function turns that OK into mrOk.
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    box.setStandardButtons(qtButtons);
    // The buttons read the program's texts, so that they follow the language of the messages.
    for (const auto& b : DlgButtons)
        if (QAbstractButton* button = box.button(b.qt); button && (qtButtons & b.qt))
            button->setText(DlgButtonText(b.flag));
    QCheckBox* check = nullptr;
    if (checkCaption && checked) {
        check = new QCheckBox(*checkCaption); // owned by the box
        check->setObjectName(QStringLiteral("cbViewMessage"));
        check->setChecked(*checked);
        box.setCheckBox(check);
    }
    // Declared after box and therefore destroyed before it, while the check box still exists. The
    // destructor runs on each return and on an exception from exec(), so no exit path has to copy
    // the state itself. Box stays null when no check box was asked for, and nothing is written.
    struct CheckCopyBack {
        QCheckBox* Box; bool* Target;
        ~CheckCopyBack() { if (Box && Target) *Target = Box->isChecked(); }
    } copyBack{check, checked};
    if (!extraText.isEmpty()) {
        auto* memo = new QPlainTextEdit(&box);
        memo->setObjectName(QStringLiteral("memoExtra"));
        memo->setReadOnly(true);
        memo->setPlainText(extraText);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Height of one text line plus the frame on both sides: a letter 9 pixels high and a frame
        // of 1 give 9 + 5 + 2 = 16.
        memo->setFixedHeight(memo->fontMetrics().boundingRect(QStringLiteral("A")).height() + 5
                             + 2 * memo->frameWidth());
        // rowCount() is one past the last row, so the text gets a new row across the full width.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addWidget(memo, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (!details.isEmpty()) {
        // A list of any length in a box of its own size: the message box around it stays small
        // enough for the screen and its buttons in sight.
        auto* list = new QPlainTextEdit(&box);
        list->setObjectName(QStringLiteral("memoDetails"));
        list->setReadOnly(true);
        // Tab moves on to the next widget instead of staying in the text, which keeps the buttons
        // within reach of the keyboard.
        list->setTabChangesFocus(true);
        list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        QString lines = details;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        list->setPlainText(lines);
        const QFontMetrics metrics = list->fontMetrics();
        const QScreen* screen = box.screen();
        const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
        // Twelve lines, but at most half the usable screen height, plus frame and document margin
        // on both sides. With 18 pixels a line, 1040 available, a frame of 1 and a margin of 4
        // this is min(216, 520) + 10 = 226; with 400 available it is 200 + 10 = 210.
        list->setFixedHeight(std::min(12 * metrics.lineSpacing(), available.height() / 2) +
                             2 * (list->frameWidth() + int(list->document()->documentMargin())));
        // Ninety average characters, capped at three quarters of the screen: at 8 pixels each that
        // is 720 on a width of 1920, but 600 on a width of 800.
        list->setMinimumWidth(std::min(90 * metrics.averageCharWidth(), available.width() * 3 / 4));
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            // Message, list, then the buttons: the buttons move below the list.
            auto* buttonBox = box.findChild<QDialogButtonBox*>();
            // Taking the button box out of the grid does not delete it; it stays a child of the
            // message box and is put back in a row of its own after the list.
            if (buttonBox)
                grid->removeWidget(buttonBox);
            grid->addWidget(list, grid->rowCount(), 0, 1, grid->columnCount());
            if (buttonBox)
                grid->addWidget(buttonBox, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    // Runs a nested event loop, so other events of the program are handled before this returns.
    const int pressed = box.exec();
    // The flag test settles the shared Qt button: with just mbYesToAll requested, the mbAll row is
    // skipped and the answer is mrYesToAll. If both are requested, the earlier row wins and gives
    // mrAll.
    for (const auto& b : DlgButtons)
        if (pressed == b.qt && (buttons & b.flag))
            return b.result;
    // Reached when the answer matches no requested button: the OK added above gives mrOk, anything
    // else counts as cancelled.
    return pressed == QMessageBox::Ok ? mrOk : mrCancel;
}

} // namespace

// The reference holds until SetDialogService replaces the service and the returned old one is
// destroyed, so fetch it anew for each question rather than keeping it.
TDialogService& Dialogs()
{
    auto& slot = DialogServiceSlot();
    if (!slot)
        slot = std::make_unique<TWidgetDialogService>();
    return *slot;
}

// Returns null when no service was in the slot yet. Passing null is allowed as well: the next
// Dialogs() call then builds the widget service, so putting back a null result restores the
// initial state.
std::unique_ptr<TDialogService> SetDialogService(std::unique_ptr<TDialogService> service)
{
    auto& slot = DialogServiceSlot();
    // Moved out before the assignment, which would otherwise delete the old service.
    std::unique_ptr<TDialogService> old = std::move(slot);
    slot = std::move(service);
    return old;
}

// The empty title leaves the caption to the service; the widget service derives it from type.
TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    return Dialogs().MessageDlg(QString(), message, type, buttons, helpContext);
}

void ShowMessage(const QString& message)
{
    Dialogs().ShowMessage(message);
}

TModalResult TWidgetDialogService::MessageDlg(const QString& title, const QString& message, TMsgDlgType type,
                                              TMsgDlgButtons buttons, int)
{
    return DlgRun(title, message, type, buttons);
}

// checked is written back whichever button was pressed, so a caller that wants to ignore it after
// a cancel has to look at the result.
TModalResult TWidgetDialogService::MessageDlgWithCheck(const QString& title, const QString& message, TMsgDlgType type,
                                                       TMsgDlgButtons buttons, const QString& checkCaption, bool& checked)
{
    return DlgRun(title, message, type, buttons, &checkCaption, &checked);
}

TModalResult TWidgetDialogService::MessageDlgWithCheckAndMemo(const QString& title, const QString& message,
                                                              TMsgDlgType type, TMsgDlgButtons buttons,
                                                              const QString& checkCaption, bool& checked, int,
                                                              const QString& extraText)
{
    return DlgRun(title, message, type, buttons, &checkCaption, &checked, extraText);
}

TModalResult TWidgetDialogService::MessageDlgWithDetails(const QString& title, const QString& message,
                                                         TMsgDlgType type, TMsgDlgButtons buttons,
                                                         const QString& details)
{
    return DlgRun(title, message, type, buttons, nullptr, nullptr, QString(), details);
}

// mtCustom gives a box without an icon.
void TWidgetDialogService::ShowMessage(const QString& message)
{
    DlgRun(QApplication::applicationName(), message, TMsgDlgType::mtCustom, mbOK);
}

// Without an exception the result is deliver()'s own; after a caught one it is true, so the event
// counts as handled.
bool DeliverShowingEscapes(const std::function<bool()>& deliver)
{
    // The first matching handler wins, so EAbort stands ahead of the handlers that show a message.
    try {
        return deliver();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    }
    return true;
}
