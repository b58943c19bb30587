/*
 * Runs the cut-off as a nine-page wizard: the clerk picks a date and a costing method, sees what
 * moves, runs the period end, names the new database and watches the run. GoToPage handles each
 * move between pages; it makes the checks a step needs, and an exception or a cancelled period end
 * leaves the clerk on the page shown. The date, the costing method and the new file name live in
 * the driver, which FormCreate builds, so the pages need FormCreate to have run first. ShowCutOff
 * opens the window and hands the new connection data back only after a run that succeeded.
 */
#include "transfer/CutOffForm.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/NvServerError.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndForm.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <algorithm>

namespace {

// Page numbers follow the order of the AddPage calls in the constructor: 0 welcome, 1 date, 2
// costing, 3 move list, 4 ignored, 5 summary, 6 file name, 7 run, 8 end. GoToPage, ShowPage and
// UpdateButtons test these numbers directly, so a page added or moved shifts them all.
constexpr int CutOffEndPage = 8;

// A date as the wizard writes it out ("30 Juni 2026"), in the language of the program.
QString CutOffLongDate(const QDate& date)
{
    // Setting 1 gives Indonesian month names; any other setting gives English ones.
    return QLocale(GetLanguageSetting() == 1 ? QLocale::Indonesian : QLocale::English).toString(date, QStringLiteral("d MMMM yyyy"));
}

// The day, month and year a text of the edit's format gives as typed, read apart from each
// other: 0 where a part is missing or not a number.
struct TTypedDate {
    // Zero is no valid day, month or year, so a part that was never read fails the tests of the
    // callers by itself.
    int Day = 0, Month = 0, Year = 0;
};

// With dd/MM/yyyy the letters stand at 0, 3 and 6, so "31/05/2026" gives day 31, month 5, year
// 2026. With MM/dd/yyyy the same numbers would be month 31, day 5. No calendar check is made here,
// so that an impossible date can still be recognised for what it is.
TTypedDate ReadTypedDate(const QString& format, const QString& text)
{
    // The order of the parts is the order of their first letters in the format.
    QList<std::pair<qsizetype, char>> order;
    for (char part : {'d', 'M', 'y'}) {
        // Only the first letter of a part counts, so "d" and "dd" are read alike. The case
        // matters: a capital M is the month.
        const qsizetype at = format.indexOf(QLatin1Char(part));
        if (at >= 0)
            order.append({at, part});
    }
    // Pairs sort by their first member, the position, which turns the list into the order of the
    // parts on screen.
    std::sort(order.begin(), order.end());
    // Any run of characters that are not digits separates two numbers, whichever separator the
    // clerk uses. Digits typed without separators, such as 31052026, come out as one number.
    const QStringList numbers = text.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
    TTypedDate typed;
    // Too few or too many numbers cannot be matched to the parts, so the date comes back as zeros
    // rather than half read.
    if (numbers.size() != order.size())
        return typed;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int value = numbers.at(i).toInt();
        (order.at(i).second == 'd' ? typed.Day : order.at(i).second == 'M' ? typed.Month : typed.Year) = value;
    }
    return typed;
}

// The cut-off date box takes a typed date whole: a day the month of the moment has not
// (31 typed over 30/06) is not shortened while the month is still to come, so 31/05 typed over
// 30/06 is 31 May. A date that stays impossible (31/06) is kept as typed, never moved to another
// day; the wizard refuses it as the clerk leaves the page.
class TCutOffDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

    // The text is a date the calendar has not: its day is past the last of its month.
    bool HasImpossibleDay() const { return FImpossible || ImpossibleDay(text()); }
    // The impossible date as the clerk typed it, put back in the box and selected, to be seen and
    // typed over.
    QString ShowImpossibleDate()
    {
        // The text itself may hold an impossible day although no typed run was recorded; it is
        // then returned as it stands, without being selected.
        if (!FImpossible)
            return lineEdit()->text();
        if (lineEdit()->text() != FImpossibleText)
            lineEdit()->setText(FImpossibleText);
        // The selection matters for the next key: keyPressEvent takes a digit typed over the whole
        // text as the start of a new date.
        lineEdit()->selectAll();
        return FImpossibleText;
    }

    // Intermediate lets the text stay in the box without becoming its date. With 31/06/2026 on
    // screen, date() still gives an earlier value, which is why GoToPage asks HasImpossibleDay
    // before it reads the date.
    QValidator::State validate(QString& input, int& pos) const override
    {
        if (ImpossibleDay(input))
            return QValidator::Intermediate;
        return QDateEdit::validate(input, pos);
    }

    // Qt calls this to mend text that is not acceptable. Leaving the input untouched keeps an
    // impossible day from being turned into another one.
    void fixup(QString& input) const override
    {
        if (!ImpossibleDay(input))
            QDateEdit::fixup(input);
    }

protected:
    // Keeps a second record of the keys in FTyped beside Qt's own editing, then lets TakeTypedDate
    // settle the date from it. Typing 31/05/2026 over 30/06/2026 thus ends as 31 May, whatever the
    // box made of the day while June was still showing.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text();
        const bool digit = typed.size() == 1 && typed.at(0).isDigit();
        // A separator is any printable character except a digit, a letter or a space, so a dash or
        // a dot does as well as the slash of the format.
        const bool separator = typed.size() == 1 && !digit && typed.at(0).isPrint() && !typed.at(0).isLetter() && !typed.at(0).isSpace();
        // A digit typed over the whole text (the refused date, selected) begins a date afresh in
        // the first part.
        if (digit && lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text()) {
            // What was typed before belongs to the date now being replaced; left in, it would give
            // more than three numbers and the new date would not be taken.
            FTyped.clear();
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
        }
        // A digit at the start of the first part begins a date afresh.
        if (digit && currentSectionIndex() == 0 && (lineEdit()->hasSelectedText() || SectionStart()))
            FTyped.clear();
        // Digits and separators extend the run; other keys, such as an arrow or Backspace, end it,
        // because the record would no longer match the text. Shift, Ctrl and Alt alone do not end
        // it, as some keyboards need Shift for the separator.
        if (digit || separator)
            FTyped += typed;
        else if (!typed.isEmpty() || (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt))
            FTyped.clear();
        // The mark is dropped on each key and set again by TakeTypedDate if the run still spells
        // an impossible date.
        FImpossible = false;
        // The separator typed after a part the box has already left behind (its last digit
        // moved the box on) belongs to that part: it must not skip the next part too.
        if (FMovedOn && separator) {
            // Cleared so that just one separator is swallowed; a second one reaches the box in the
            // usual way.
            FMovedOn = false;
            // The key counts as handled though the box never sees it. It is already in FTyped,
            // where it is needed to keep the numbers apart.
            event->accept();
            TakeTypedDate();
            return;
        }
        FMovedOn = false;
        // A digit typed at the start of a part writes over the part, as in the program's other
        // date boxes, rather than being pushed in front of it.
        if (digit && !lineEdit()->hasSelectedText() && currentSection() != NoSection && SectionStart())
            setSelectedSection(currentSection());
        // Read after the selections above, which may themselves change the current part, so that
        // the comparison below shows only what this key did.
        const Section before = currentSection();
        QDateEdit::keyPressEvent(event);
        // True when the digit filled its part and Qt went on to the next one, as after the second
        // digit of a day.
        FMovedOn = digit && currentSection() != before;
        TakeTypedDate();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // A run of typing does not carry over from one visit to the box to the next. FImpossible
        // is left alone, since it is needed below to bring the refused text back.
        FTyped.clear();
        FMovedOn = false;
        QDateEdit::focusInEvent(event);
        // Back in a box whose date was refused (the message answered), the clerk finds the
        // typing as it was, selected, not the date the box held before.
        if (FImpossible)
            ShowImpossibleDate();
    }

    void changeEvent(QEvent* event) override
    {
        // The window losing activation (the message box that refuses the date opening over it)
        // would put the box's previous date in place of the typing, unseen.
        if (event->type() == QEvent::ActivationChange && HasImpossibleDay()) {
            // Goes straight to QWidget, past the date box's own handling, which would settle the
            // text to a valid date.
            QWidget::changeEvent(event);
            return;
        }
        QDateEdit::changeEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        // Leaving with an impossible day would put the nearest date in its place unseen: the
        // text stays as typed for the page to refuse.
        if (HasImpossibleDay()) {
            // Skips the date box's handling as changeEvent does, so the typed text is still there
            // when GoToPage tests it.
            QWidget::focusOutEvent(event);
            return;
        }
        QDateEdit::focusOutEvent(event);
    }

private:
    // Kept apart from the text of the box, which also holds digits the clerk did not type, such as
    // the rest of the previous date.
    QString FTyped;          // the digits and separators typed in a row
    bool FImpossible = false; // the last whole date typed has a day its month has not
    // The last digit moved the box on to another part, so a separator typed next has nothing left
    // to do.
    bool FMovedOn = false;
    // Has meaning only while FImpossible is set; it is not cleared with it.
    QString FImpossibleText;

    // A whole date typed in a row is the box's date as it was typed: the box, going part by
    // part, would have shortened a day the month of the moment has not before the month came.
    void TakeTypedDate()
    {
        // Called after each key, so most calls find fewer than three numbers and leave the box as
        // it is.
        const QStringList numbers = FTyped.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        const qsizetype yearAt = displayFormat().indexOf(QLatin1Char('y'));
        if (numbers.size() != 3 || yearAt < 0)
            return;
        const TTypedDate t = ReadTypedDate(displayFormat(), FTyped);
        // The year is whole when its four digits are in (or, last in the format, when it is
        // followed by a separator); a year typed in front of the day and month waits for them.
        const int yearPart = displayFormat().indexOf(QLatin1Char('d')) < yearAt && displayFormat().indexOf(QLatin1Char('M')) < yearAt ? 2 : -1;
        // With dd/MM/yyyy, 31/05/202 stops here and 31/05/2026 goes on; without this the year 202
        // would be taken while the clerk is still typing. With yyyy/MM/dd the last number is the
        // day, and 2026/05/3 waits for its second digit.
        if (yearPart == 2 ? numbers.at(2).size() < 4 : numbers.at(2).size() < 2)
            return;
        const QDate date(t.Year, t.Month, t.Day);
        if (date.isValid()) {
            // Setting the date rewrites the text, so it is spared when the box has reached the
            // same date by itself.
            if (date != this->date())
                setDate(date);
        } else if (ImpossibleDay(FTyped)) {
            // Only a day past the end of its month is recorded here. Other nonsense, such as month
            // 13, is left to the box.
            FImpossible = true;
            FImpossibleText = FTyped;
            // The box may show a shortened day by now, so the typing is put back. The mark is set
            // first, and validate answers Intermediate for this text, so the box keeps it.
            if (lineEdit()->text() != FTyped)
                lineEdit()->setText(FTyped);
        }
    }

    // The cursor stands where the current part begins.
    bool SectionStart() const
    {
        // True at position 0 or just behind a character that is not a digit. In 30/06/2026 that
        // holds at positions 0, 3 and 6, but not at 1 or 4.
        const int pos = lineEdit()->cursorPosition();
        const QString text = lineEdit()->text();
        return pos == 0 || !text.at(pos - 1).isDigit();
    }

    // Tells a day its month lacks from text that is merely unfinished or nonsense. 31/06/2026 and
    // 29/02/2025 count; 29/02/2024 is a real date, and 45/06/2026 fails the range.
    bool ImpossibleDay(const QString& text) const
    {
        const TTypedDate typed = ReadTypedDate(displayFormat(), text);
        // Every month has 28 days, so smaller days need no test. The lower limit for the year
        // keeps a year still being typed, such as 202, from being judged.
        return typed.Day > 28 && typed.Day <= 31 && typed.Month >= 1 && typed.Month <= 12 && typed.Year >= 1000 &&
               !QDate::isValid(typed.Year, typed.Month, typed.Day);
    }
};

// The workstation's short date order, with four-digit years, for the date box.
QString CutOffDateFormat()
{
    QString format = FormatSettings().ShortDateFormat.isEmpty() ? QString() : QtShortDateFormat();
    // The typing logic matches three numbers to three parts, so a format that lacks one of them is
    // not used at all.
    if (format.isEmpty() || format.indexOf(QLatin1Char('d')) < 0 || format.indexOf(QLatin1Char('M')) < 0 || format.indexOf(QLatin1Char('y')) < 0)
        return QStringLiteral("dd/MM/yyyy");
    // Turns dd/MM/yy into dd/MM/yyyy. TakeTypedDate and ImpossibleDay both count on four-digit
    // years.
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

// Several of the object names given here, such as lblPE2 and lblCurrentCost, are also the keys
// under which Text looks up the translation, so renaming a label can lose its text.
QLabel* CutOffLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// A link label: blue, red under the mouse, clicked as a button.
class TCutOffLink : public QLabel {
public:
    // The text colour is set here too, because enterEvent and leaveEvent act only once the mouse
    // has crossed the label.
    TCutOffLink(QWidget* parent, const QString& name, const QString& text, std::function<void()> click)
        : QLabel(text, parent), FClick(std::move(click))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        SetColour(Qt::blue);
    }

protected:
    void enterEvent(QEnterEvent*) override { SetColour(Qt::red); }
    void leaveEvent(QEvent*) override { SetColour(Qt::blue); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // ChangeCost disables the link once the method is switched; the test keeps a disabled or
        // empty link from acting.
        if (isEnabled() && FClick)
            RunGuarded(FClick);
    }

private:
    void SetColour(Qt::GlobalColor colour)
    {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, colour);
        setPalette(p);
    }
    std::function<void()> FClick;
};

} // namespace

// Builds the pages and buttons only. The driver does not exist yet, so nothing run directly from
// here may use it; the lambdas do so later, after FormCreate.
TformCutOff::TformCutOff(QWidget* owner, TIBDatabase* database, int userID, const TDBInfo& info)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FInfo(info)
{
    setObjectName(QStringLiteral("formCutOff"));
    SetCaption(QStringLiteral("Cut Off"));
    auto* layout = new QVBoxLayout(this);
    // The pages sit in a stack, not in visible tabs, so the clerk can reach them only through the
    // buttons and the checks in GoToPage.
    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(FPages, 1);

    AddPage(QStringLiteral("tsWelcome"), QStringLiteral("Welcome to Cut Off feature"),
            {QStringLiteral("Please click the Next button to start the step-by-step wizard"), QStringLiteral("to help you understand what Cut Off does."),
             QStringLiteral("Please read the explanation in each step carefully.")});
    QWidget* date = AddPage(QStringLiteral("tsCutOffDate"), QStringLiteral("Cut Off - Step 1 of 7"),
                            {QStringLiteral("Cut Off will create a new company database and moves old transactions as\nopening balances to new data to reduce the size of your company database."),
                             QStringLiteral("Kestrova will do an automatic calculation, so that totals of Balance sheet in your old data \nwill be the same in new data"),
                             QStringLiteral("Please choose Cut off date"), QStringLiteral("(Recommended on Dec 31 st)")});
    FedtCutOffDate = new TCutOffDateEdit(date);
    FedtCutOffDate->setObjectName(QStringLiteral("edtCutOffDate"));
    FedtCutOffDate->setCalendarPopup(true);
    FedtCutOffDate->setDisplayFormat(CutOffDateFormat());
    FedtCutOffDate->setMaximumWidth(160);
    // AddPage ends each page with a stretch. Inserting at count minus one puts the box above it,
    // so the content stays at the top of the page.
    static_cast<QVBoxLayout*>(date->layout())->insertWidget(date->layout()->count() - 1, FedtCutOffDate);
    BuildCostPage(AddPage(QStringLiteral("tsCostMethod"), QStringLiteral("Cut Off - Step 2 of 7"), {}));
    BuildMovePage(AddPage(QStringLiteral("tsMove"), QStringLiteral("Cut Off - Step 3 Of 7"),
                          {QStringLiteral("List of data which will be moved to new database")}));
    AddPage(QStringLiteral("tsIgnore"), QStringLiteral("Cut Off - Step 4 of 7"),
            {QStringLiteral("List of transactions which will be ignored. You must reinput them."), QStringLiteral("* SO - processed"),
             QStringLiteral("* PO - processed"), QStringLiteral("* Report SPT Tahunan"), QStringLiteral("* Report SPT Masa PPN")});
    QWidget* summary = AddPage(QStringLiteral("tsSummary"), QStringLiteral("Cut Off - Step 5 of 7"),
                               {QStringLiteral("Before starting Cut off, the process will require Period End first.")});
    FlblPE2 = CutOffLabel(summary, QStringLiteral("lblPE2"), QString());
    auto* summaryLayout = static_cast<QVBoxLayout*>(summary->layout());
    summaryLayout->insertWidget(summaryLayout->count() - 1, FlblPE2);
    // The count is read again because the line before added a widget; this puts lblPE3 below
    // lblPE2.
    summaryLayout->insertWidget(summaryLayout->count() - 1, CutOffLabel(summary, QStringLiteral("lblPE3"), QStringLiteral("Click Next to start Period End")));
    BuildStartPage(AddPage(QStringLiteral("tsStart"), QStringLiteral("Cut Off - Step 6 of 7"), {QStringLiteral("Your data is ready for Cut off.")}));
    BuildRunPage(AddPage(QStringLiteral("tsCutOff"), QStringLiteral("Cut Off - Step 7 of 7"), {}));
    BuildEndPage(AddPage(QStringLiteral("tsEnd"), QStringLiteral("Cut Off - Finish"), {}));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FbtnPrior = new QPushButton(QStringLiteral("&Previous"), this);
    FbtnPrior->setObjectName(QStringLiteral("btnPrior"));
    FbtnNext = new QPushButton(QStringLiteral("&Next"), this);
    FbtnNext->setObjectName(QStringLiteral("btnNext"));
    FbtnNext->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("Cancel", true);
    for (QPushButton* b : {FbtnPrior, FbtnNext, FbtnCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(FbtnNext, &QPushButton::clicked, this, [this] {
        // On the end page this asks for page 9, which GoToPage takes as the wish to close the
        // window.
        RunGuarded([this] { GoToPage(ActivePage() + 1, true); });
        // A date refused as impossible keeps the focus in its box, the typing selected there to
        // be mended, once the message is answered.
        if (ActivePage() == 1 && static_cast<TCutOffDateEdit*>(FedtCutOffDate)->HasImpossibleDay())
            return;
        FbtnNext->setFocus();
    });
    connect(FbtnPrior, &QPushButton::clicked, this, [this] {
        // The step back makes no checks. On reaching page 0 the Previous button is disabled and
        // cannot hold the focus, so Next gets it.
        RunGuarded([this] { GoToPage(ActivePage() - 1, false); });
        (FbtnPrior->isEnabled() ? FbtnPrior : FbtnNext)->setFocus();
    });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { close(); });
    FLanguage = new TLanguageForm(this);
    FLanguage->setObjectName(QStringLiteral("LanguageForm1"));
    // Both actions are held as replaceable functions, and their callers allow for an empty one:
    // without OpenLog the button does nothing, and without RunPeriodEndWindow the period end
    // counts as not done.
    OpenLog = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    RunPeriodEndWindow = [](TIBDatabase* db, int user, QStringList* periods) { return ShowPeriodEnd(db, user, periods); };
    resize(640, 470);
}

TformCutOff::~TformCutOff() = default;

QString TformCutOff::Text(const char* name, const QString& english) const
{
    return FLanguage ? FLanguage->LanguageText(QString::fromLatin1(name), english) : english;
}

// Derives the label names from the page name without its first two letters: tsIgnore gives
// lblHeadIgnore, then lblIgnore1, lblIgnore2 and so on. The closing stretch is part of the
// bargain, as the Build methods insert in front of it, and they cast the layout to QVBoxLayout
// because it is made here.
QWidget* TformCutOff::AddPage(const QString& name, const QString& heading, const QStringList& lines)
{
    auto* page = new QWidget(FPages);
    page->setObjectName(name);
    auto* v = new QVBoxLayout(page);
    auto* title = CutOffLabel(page, QStringLiteral("lblHead") + name.mid(2), heading);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    v->addWidget(title);
    int n = 1;
    for (const QString& line : lines)
        v->addWidget(CutOffLabel(page, QStringLiteral("lbl%1%2").arg(name.mid(2)).arg(n++), line));
    v->addStretch();
    FPages->addWidget(page);
    return page;
}

// Each insertion moves the position on by one, so the rows keep their order above the stretch. The
// labels with the current and the new method stay empty until ShowPage has loaded the method from
// the driver.
void TformCutOff::BuildCostPage(QWidget* page)
{
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    int at = v->count() - 1;
    FlblCurrentCost = CutOffLabel(page, QStringLiteral("lblCurrentCost"), QString());
    v->insertWidget(at++, FlblCurrentCost);
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblCost2"), QStringLiteral("Kestrova can handle 2 kinds of costing Method : FIFO and AVERAGE.")));
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblCost3"), QStringLiteral("You can change your inventory costing method for your new database")));
    auto* row = new QHBoxLayout;
    auto* ask = new QLabel(QStringLiteral("If you are sure that you want to change your costing method, please click "), page);
    ask->setObjectName(QStringLiteral("lblCost4"));
    FlblChangeCost = new TCutOffLink(page, QStringLiteral("lblChangeCost"), QStringLiteral("here"), [this] { ChangeCost(true); });
    row->addWidget(ask);
    row->addWidget(FlblChangeCost);
    row->addStretch();
    v->insertLayout(at++, row);
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblCost5"), QStringLiteral("If the current costing is suitable for you, please click NEXT")));
    FLblNewCost = CutOffLabel(page, QStringLiteral("LblNewCost"), QString());
    FlblUndo = new TCutOffLink(page, QStringLiteral("lblUndo"), QStringLiteral("Click here to undo it"), [this] { ChangeCost(false); });
    v->insertWidget(at++, FLblNewCost);
    v->insertWidget(at++, FlblUndo);
}

void TformCutOff::BuildMovePage(QWidget* page)
{
    FgrdMove = new QTableWidget(0, 1, page);
    FgrdMove->setObjectName(QStringLiteral("grdMove"));
    FgrdMove->setHorizontalHeaderLabels({QStringLiteral("Title")});
    FgrdMove->horizontalHeader()->setStretchLastSection(true);
    FgrdMove->verticalHeader()->setVisible(false);
    FgrdMove->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FgrdMove->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    v->insertWidget(v->count() - 1, FgrdMove, 1);
}

// The two boxes stay empty here; ShowPage proposes their contents when the page first appears.
void TformCutOff::BuildStartPage(QWidget* page)
{
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    int at = v->count() - 1;
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblStart2"), QStringLiteral("Your new database will be located at :")));
    auto* grid = new QGridLayout;
    auto* server = new QLabel(QStringLiteral("Server Name"), page);
    server->setObjectName(QStringLiteral("lblServerName"));
    FedtServerName = new QLineEdit(page);
    FedtServerName->setObjectName(QStringLiteral("edtServerName"));
    auto* file = new QLabel(QStringLiteral("File Name"), page);
    file->setObjectName(QStringLiteral("lblFileName"));
    FedtFileName = new QLineEdit(page);
    FedtFileName->setObjectName(QStringLiteral("edtFileName"));
    server->setBuddy(FedtServerName);
    file->setBuddy(FedtFileName);
    grid->addWidget(server, 0, 0);
    grid->addWidget(FedtServerName, 0, 1);
    grid->addWidget(file, 1, 0);
    grid->addWidget(FedtFileName, 1, 1);
    v->insertLayout(at++, grid);
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblStart3"), QStringLiteral("Click Next to start the process")));
    v->insertWidget(at++, CutOffLabel(page, QStringLiteral("lblStart4"), QStringLiteral("Click Cancel to abort all process (except Period End)")));
}

void TformCutOff::BuildRunPage(QWidget* page)
{
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    auto* grid = new QGridLayout;
    auto* tasks = new QLabel(QStringLiteral("Tasks :"), page);
    tasks->setObjectName(QStringLiteral("lblTasks"));
    auto* progress = new QLabel(QStringLiteral("Progress"), page);
    progress->setObjectName(QStringLiteral("lblProgress"));
    grid->addWidget(tasks, 0, 0);
    grid->addWidget(progress, 0, 1);
    // The place in this list is the task number the driver reports, counted from 1: SetTask(3)
    // marks "Moving Customer Balance". A change of order here must be matched by the driver's
    // numbers.
    const QStringList names{QStringLiteral("Creating Database"), QStringLiteral("Moving Currency, Item, Vendor, Customer data"),
                            QStringLiteral("Moving Customer Balance"), QStringLiteral("Moving Vendor Balance"),
                            QStringLiteral("Moving Item Balance"), QStringLiteral("Moving Account Balance"),
                            QStringLiteral("Moving Contractor Project"), QStringLiteral("Moving Transaction after Cut Off Date")};
    for (int i = 0; i < names.size(); ++i) {
        auto* label = new QLabel(names[i], page);
        label->setObjectName(QStringLiteral("lblTask%1").arg(i + 1));
        auto* status = new QLabel(QStringLiteral("Waiting"), page);
        status->setObjectName(QStringLiteral("lblStatus%1").arg(i + 1));
        // Row 0 holds the column titles, so the first task goes into row 1.
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(status, i + 1, 1);
        FTaskLabels << label;
        FTaskStatus << status;
    }
    v->insertLayout(v->count() - 1, grid);
    FProgress = new QProgressBar(page);
    FProgress->setObjectName(QStringLiteral("ProgressBar1"));
    FProgress->setRange(0, 100);
    v->insertWidget(v->count() - 1, FProgress);
}

// Much of this page applies only to some outcomes, so ShowPage decides on each arrival what is
// seen; the check box and the two notes about errors start hidden.
void TformCutOff::BuildEndPage(QWidget* page)
{
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    int at = v->count() - 1;
    FlblSuccess = CutOffLabel(page, QStringLiteral("lblSuccess"), QString());
    FlblNewDB = CutOffLabel(page, QStringLiteral("lblNewDB"), QString());
    FmmDBName = new QPlainTextEdit(page);
    FmmDBName->setObjectName(QStringLiteral("mmDBName"));
    FmmDBName->setReadOnly(true);
    FmmDBName->setMaximumHeight(60);
    FlblWarning = CutOffLabel(page, QStringLiteral("lblWarning"), QStringLiteral("Please read important notes due to cut off process which is located at :"));
    FmmWarning = new QPlainTextEdit(page);
    FmmWarning->setObjectName(QStringLiteral("mmWarning"));
    FmmWarning->setReadOnly(true);
    FmmWarning->setMaximumHeight(60);
    FbtnShowLog = new QPushButton(QStringLiteral("Show Log"), page);
    FbtnShowLog->setObjectName(QStringLiteral("btnShowLog"));
    FchkDelete = new QCheckBox(QStringLiteral("Delete your new data"), page);
    FchkDelete->setObjectName(QStringLiteral("chkDelete"));
    FchkDelete->setVisible(false);
    FlblNotCarried = CutOffLabel(page, QStringLiteral("lblNotCarried"), QString());
    FlblNotCarried->setVisible(false);
    FlblKeepIncomplete = CutOffLabel(page, QStringLiteral("lblKeepIncomplete"), QString());
    FlblKeepIncomplete->setVisible(false);
    // This list sets the order on screen, which is not the order of creation: the note on what was
    // not carried comes right after the result.
    for (QWidget* w : std::initializer_list<QWidget*>{FlblSuccess, FlblNotCarried, FlblNewDB, FmmDBName, FlblWarning, FmmWarning})
        v->insertWidget(at++, w);
    auto* row = new QHBoxLayout;
    row->addWidget(FbtnShowLog);
    row->addStretch();
    v->insertLayout(at++, row);
    v->insertWidget(at++, FchkDelete);
    v->insertWidget(at++, FlblKeepIncomplete);
    // Unticked, the file stays and is marked as a move that did not finish: the clerk reads so
    // before closing.
    connect(FchkDelete, &QCheckBox::toggled, this, [this](bool remove) {
        // The visibility of the check box is part of the test, so the note cannot show after a
        // successful run, where there is nothing to delete.
        FlblKeepIncomplete->setVisible(FchkDelete->isVisible() && !remove);
    });
    connect(FbtnShowLog, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (OpenLog)
                OpenLog(FDriver->GetErrorLog().GetFileName());
        });
    });
}

void TformCutOff::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    // The base class has done its part by now, and the pages have not been used yet; ShowPage,
    // GoToPage and RunCutOff take the driver for granted.
    FDriver = std::make_unique<TCutOff>(FInfo.DatabaseName, FDatabase, FUserID, FInfo);
    FDriver->SetOnProgress([this] {
        // The bar shows that work goes on, not how much is left: it climbs by one per call and
        // after 100 starts again at 0.
        FProgress->setValue(FProgress->value() >= FProgress->maximum() ? 0 : FProgress->value() + 1);
        // Lets the window repaint during a long run, but also lets the clerk's clicks through. The
        // disabled buttons and the FRunning test in FormCloseQuery keep those from disturbing the
        // run.
        QCoreApplication::processEvents();
    });
    FLblNewCost->setVisible(false);
    FlblUndo->setVisible(false);
    FLanguage->LoadLanguage();
    // The texts the language file holds for what the code shows itself.
    FlblChangeCost->setText(Text("lblChangeCost", QStringLiteral("here")));
    FlblUndo->setText(Text("lblUndo", QStringLiteral("Click here to undo it")));
    FgrdMove->setHorizontalHeaderLabels({Text("grdMove.Title", QStringLiteral("Title"))});
    FPages->setCurrentIndex(0);
    UpdateButtons(0, true);
}

void TformCutOff::FormCloseQuery(QObject* sender, bool& canClose)
{
    // Closing in the middle of a run would destroy the form while RunCutOff is still using it.
    if (FRunning) {
        canClose = false;
        return;
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TformCutOff::FormClose(QObject* sender, TCloseAction& action)
{
    // Acts only on a run that came to its end with errors. After a success, a cancel or a run
    // broken off by an exception, the file is neither dropped nor marked here.
    if (FchkDelete->isVisible() && FCompleted && !FSuccess) {
        // A run with errors keeps its file only when the clerk asks to keep it, and then says so
        // to whoever opens it.
        if (FchkDelete->isChecked())
            FDriver->DropNewDatabase();
        else
            FDriver->MarkIncomplete();
    }
    TAnchestorForm::FormClose(sender, action);
}

int TformCutOff::ActivePage() const
{
    return FPages->currentIndex();
}

// On page 0 there is no way back; on pages 7 and 8 neither Previous nor Cancel can be used, as the
// run has begun or ended. With enabled false the caption stays as it is, so it does not flicker
// while GoToPage works.
void TformCutOff::UpdateButtons(int index, bool enabled)
{
    FbtnNext->setEnabled(enabled);
    FbtnCancel->setEnabled(enabled && index <= 6);
    FbtnPrior->setEnabled(enabled && index >= 1 && index <= 6);
    if (enabled)
        FbtnNext->setText(index == CutOffEndPage ? Text("btnFinish", QStringLiteral("Finish")) : Text("btnNext", QStringLiteral("&Next")));
}

// The checks depend on the page to be entered or left, and those guarding a step apply only when
// going forward. They throw, so ShowPage is reached only when they have passed.
void TformCutOff::GoToPage(int index, bool forward)
{
    UpdateButtons(index, false);
    struct Restore {
        TformCutOff* form;
        // Runs on every way out, a throw included. It asks for the page then on screen, so a
        // refused step gives back the buttons of the old page and a finished run gives those of
        // the end page.
        ~Restore() { form->UpdateButtons(form->ActivePage(), true); }
    } restore{this};
    if (index > CutOffEndPage) {
        // The modal result must be set before the window closes.
        SetModalResult(FSuccess ? mrOk : mrCancel);
        close();
        return;
    }
    if (index == 1 && forward)
        CheckCompany();
    // The date is held against what the cut-off can carry as the clerk leaves its page, so that
    // a refused date can be changed where it was chosen.
    if (ActivePage() == 1 && forward) {
        auto* edit = static_cast<TCutOffDateEdit*>(FedtCutOffDate);
        if (edit->HasImpossibleDay()) {
            const QString typed = edit->ShowImpossibleDate();
            edit->setFocus();
            throw Exception(Format(CutOffText::STR_NOT_A_DATE.Text(), {typed}));
        }
        // Handed over before the check, because CheckDate asks the driver and not the box.
        FDriver->SetCutOffDate(FedtCutOffDate->date());
        CheckDate(true);
    }
    if (index == 6 && forward) {
        CheckOpeningBalanceSetup(FDriver->Context().OldSQL());
        // RunPeriodEnd uses this same query object, so it is closed before it is used again.
        FDriver->Context().OldSQL().Close();
        // A period end that was cancelled leaves the clerk on the summary page. Going back from
        // page 6 and forward again runs it once more.
        if (!RunPeriodEnd())
            return;
    }
    if (index == 7 && forward) {
        const QString server = FedtServerName->text().trimmed();
        // An empty name or LOCALHOST, in any case of letters, means this machine and needs no
        // network check. For another server the messages of the diagnosis are joined into the
        // refusal.
        if (!server.isEmpty() && server.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) != 0) {
            TNvServerError diagnosis;
            diagnosis.SetServer(server);
            diagnosis.SetLocal(false);
            diagnosis.SetPort(FInfo.Port);
            diagnosis.RunChecks();
            if (!diagnosis.Messages().isEmpty())
                throw Exception(diagnosis.Messages().join(QLatin1Char('\n')));
        }
        // Another user may have signed in since the first check, or posted after the date.
        CheckCompany();
        CheckDate(false);
        // Done after the checks, so that a refused step does not set the name in the driver.
        FDriver->SetNewDatabaseName(FDriver->NewDatabaseNameFor(FedtFileName->text()));
    }
    // The run page has to be on screen before RunCutOff starts, since that call returns only when
    // the run is over and the end page is shown.
    ShowPage(index);
    if (index == 7)
        RunCutOff();
}

void TformCutOff::ShowPage(int index)
{
    FPages->setCurrentIndex(index);
    switch (index) {
    case 1:
        // The property records that the driver's date was put in once. Coming back to the page
        // leaves the clerk's own choice alone.
        if (FedtCutOffDate->property("filled").isNull()) {
            FedtCutOffDate->setDate(FDriver->GetCutOffDate());
            FedtCutOffDate->setProperty("filled", true);
        }
        FedtCutOffDate->setFocus();
        break;
    case 2:
        // A method of 0 means not loaded yet. Loading again on a later visit would overwrite a
        // change the clerk has made with ChangeCost.
        if (FDriver->GetCostingMethod() == 0) {
            FDriver->LoadCostingMethod();
            const QString current = FDriver->GetCostingMethodName();
            const QString other = current == QLatin1String("FIFO") ? QStringLiteral("AVERAGE") : QStringLiteral("FIFO");
            FlblCurrentCost->setText(Text("lblCurrentCost", QStringLiteral("Your current costing method is : ")) + current);
            FLblNewCost->setText(Text("LblNewCost", QStringLiteral("You have changed the method into : ")) + other);
        }
        break;
    case 3:
        // The list does not depend on the clerk's choices, so it is filled once.
        if (FgrdMove->rowCount() == 0)
            FillMoveList();
        FgrdMove->setCurrentCell(0, 0);
        break;
    case 5:
        FlblPE2->setText(Format(Text("lblPE2", QStringLiteral("Your cut off date : %s")),
                                {CutOffLongDate(FDriver->GetCutOffDate())}));
        break;
    case 6:
        // A name the clerk typed survives going back and forth; the proposal is made only when
        // both boxes are empty.
        if (FedtServerName->text().isEmpty() && FedtFileName->text().isEmpty())
            ProposeFileName();
        FedtFileName->setFocus();
        break;
    case CutOffEndPage: {
        // A run that broke off after creating the file also ends on this page, with FCompleted
        // false: the location and the check box stay hidden, and the log is shown if there is one.
        FlblNewDB->setVisible(FCompleted);
        FmmDBName->setVisible(FCompleted);
        const QString log = FDriver->GetErrorLog().GetFileName();
        const bool hasLog = QFileInfo::exists(log);
        FlblWarning->setVisible(hasLog);
        FmmWarning->setVisible(hasLog);
        FbtnShowLog->setVisible(hasLog);
        FmmWarning->setPlainText(log);
        QPalette red = FlblWarning->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        FlblWarning->setPalette(red);
        FchkDelete->setVisible(FCompleted && !FSuccess);
        // Deleting is the default for a faulty database; the clerk has to untick the box to keep
        // it.
        FchkDelete->setChecked(true);
        FlblKeepIncomplete->setText(CutOffText::STR_KEEP_INCOMPLETE.Text());
        FlblKeepIncomplete->setVisible(false);
        const int notCarried = int(FDriver->GetErrorLog().Errors.size());
        FlblNotCarried->setVisible(FCompleted && notCarried > 0);
        FlblNotCarried->setText(Format(CutOffText::STR_RUN_ENDED_WITH_ERRORS.Text(), {notCarried}));
        const QString server = FedtServerName->text().trimmed();
        const QString name = FDriver->GetNewDatabaseName();
        const int colon = name.indexOf(QLatin1Char(':'));
        // A colon at position 1 belongs to a drive letter, so C:\data\new.fdb stays whole. In
        // srv:C:\data\new.fdb the first colon is at 3, and the part behind it is the file. Without
        // a colon the index is -1 and the name is used as it is.
        const QString file = colon > 1 ? name.mid(colon + 1) : name;
        FmmDBName->setPlainText(server.isEmpty() || server.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0
                                    ? file : server + QLatin1Char(':') + file);
        if (FSuccess) {
            FlblSuccess->setText(Text("lblSuccessDone", QStringLiteral("Success..!!!")));
            // Only a colon goes into the place of the name; the location itself stands in the box
            // below.
            FlblNewDB->setText(Format(Text("lblNewDBAt", QStringLiteral("Your new data is located at %s")), {QStringLiteral(":")}));
        } else {
            FlblSuccess->setText(Text("lblSuccessFailed", QStringLiteral("The Cut off process has failed and an error log has been created.")));
            FlblNewDB->setText(Text("lblNewDBDefective", QStringLiteral("The new data is defective. For any questions, please contact Norvane.")));
        }
        break;
    }
    default:
        break;
    }
}

void TformCutOff::FillMoveList()
{
    // State 1 is a main heading, 2 a group and 3 a plain entry, which sets the background. Mark N
    // adds "Not All", A adds "after cut off date", and 0 adds nothing.
    struct Row { int state; int indent; const char* text; char mark; };
    static const Row rows[] = {
        {1, 0, "Setup", 0}, {3, 1, "Company Infomation", 0}, {3, 1, "User Profile", 0}, {3, 1, "Form Template", 0},
        {1, 0, "List", 0}, {3, 1, "Currency", 0}, {3, 1, "Chart of Account", 0}, {3, 1, "Department", 0},
        {2, 1, "Project", 0}, {3, 2, "Labour Cost", 0}, {3, 2, "Labour Cost Adjustment", 'N'}, {3, 2, "Material In Used", 0},
        {3, 2, "Project Expense Payment", 0}, {3, 2, "Project Survey", 0}, {3, 2, "Bill Received", 0},
        {2, 1, "General Ledger", 0}, {3, 2, "Account Budget", 0}, {3, 2, "Journal Voucher", 'A'}, {3, 2, "Payment", 'A'},
        {3, 2, "Deposit", 'A'}, {3, 1, "Customer", 0},
        {2, 1, "Sales", 0}, {3, 2, "Sales Quotation", 'N'}, {3, 2, "Sales Order", 'N'}, {3, 2, "Down Payment", 'N'},
        {3, 2, "Delivery Order", 'N'}, {3, 2, "Sales Invoice", 'N'}, {3, 2, "Sales Return", 'A'}, {3, 2, "Sales Receipt", 'N'},
        {3, 1, "Vendor", 0},
        {2, 1, "Purchases", 0}, {3, 2, "Purchase Requisition", 'N'}, {3, 2, "Purchase Order", 'N'}, {3, 2, "Down Payment", 'N'},
        {3, 2, "Receive Items", 'N'}, {3, 2, "Purchase Invoice", 'N'}, {3, 2, "Purchase Return", 'A'}, {3, 2, "Purchase Payment", 'A'},
        {3, 1, "Item", 0},
        {2, 1, "Inventory", 0}, {3, 2, "Warehouse", 0}, {3, 2, "Item Category", 0}, {3, 2, "Selling Price Adjustment", 'N'},
        {3, 2, "Item Transfer", 'A'}, {3, 2, "Inventory Adjustment", 'A'}, {3, 2, "Serial Number", 'N'},
        {3, 1, "Job Costing", 'N'}, {3, 1, "RMA", 'N'}, {3, 1, "Fixed Asset", 0},
        {2, 1, "Other", 0}, {3, 2, "Tax code", 0}, {3, 2, "Term", 0}, {3, 2, "Shipment", 0}, {3, 2, "Customer Type", 0},
        {3, 2, "Salesman", 0}, {3, 1, "Recurring", 'N'}, {3, 1, "Memorize Transaction", 0},
        {1, 0, "Report", 0}, {3, 1, "Custom Financial Statement", 0}, {3, 1, "Memorized Reports", 0}, {3, 1, "Designed Report File", 0},
    };
    const QString notAll = Text("strNotAll", QStringLiteral("Not All"));
    const QString after = Text("strAfterCutOff", QStringLiteral("after cut off date"));
    FgrdMove->setRowCount(int(std::size(rows)));
    int i = 0;
    for (const Row& r : rows) {
        // The key for the translation is the row's place counted from 1, so a row put in or taken
        // out shifts the keys of all rows below. "Labour Cost Adjustment" is grdMove.Row11, set in
        // by 20 spaces and followed by " - Not All".
        const QString key = QStringLiteral("grdMove.Row") + QString::number(i + 1);
        QString text = QString(r.indent * 10, QLatin1Char(' ')) + FLanguage->LanguageText(key, QString::fromLatin1(r.text));
        if (r.mark == 'N')
            text += QStringLiteral(" - ") + notAll;
        else if (r.mark == 'A')
            text += QStringLiteral(" - ") + after;
        auto* item = new QTableWidgetItem(text);
        item->setData(Qt::UserRole, r.state);
        if (r.state == 1)
            item->setBackground(QColor(234, 227, 227));
        else if (r.state == 2)
            item->setBackground(QColor(250, 249, 220));
        FgrdMove->setItem(i++, 0, item);
    }
}

// Serves both links: true switches to the other method, false takes the switch back. Nothing
// changes until the clerk confirms, and then one link gives way to the other, so the method cannot
// be switched twice in a row.
void TformCutOff::ChangeCost(bool toOther)
{
    const QString current = FDriver->GetCostingMethodName();
    if (toOther) {
        const QString other = current == QLatin1String("FIFO") ? QStringLiteral("AVERAGE") : QStringLiteral("FIFO");
        if (MessageDlg(Format(Text("msgSetCost", QStringLiteral("KESTROVA will set the costing method on your new data to : %s")), {other}),
                       TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
            return;
    } else if (MessageDlg(Text("msgUndoCost", QStringLiteral("Do you sure to undo it?")), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) {
        return;
    }
    FLblNewCost->setVisible(toOther);
    FlblUndo->setVisible(toOther);
    FlblChangeCost->setEnabled(!toOther);
    // A swap between 1 and 2 does for both directions, because an undo can only follow a change.
    FDriver->SetCostingMethod(FDriver->GetCostingMethod() == 2 ? 1 : 2);
}

// Throws with the names of the others connected. GoToPage calls it on leaving the welcome page and
// again just before the run.
void TformCutOff::CheckCompany()
{
    const QStringList others = FDriver->OtherAttachments();
    if (!others.isEmpty())
        throw Exception(Format(CutOffText::STR_OTHER_USERS.Text(), {others.join(QStringLiteral(", "))}));
}

// Builds one text of all the kinds that stand in the way, such as "Kind - A1 (30 June 2026), A2;
// Other kind". A document without a valid date appears by name only, and a kind without documents
// stands alone.
void TformCutOff::CheckDate(bool onDatePage)
{
    const QList<TCutOff::TKindNotCarried> kinds = FDriver->DocumentsNotCarried();
    if (kinds.isEmpty())
        return;
    QStringList parts;
    for (const TCutOff::TKindNotCarried& kind : kinds) {
        QStringList documents;
        for (const auto& [name, date] : kind.Documents)
            documents << (date.isValid() ? QStringLiteral("%1 (%2)").arg(name, CutOffLongDate(date)) : name);
        if (kind.More)
            documents << CutOffText::STR_AND_MORE.Text();
        parts << (documents.isEmpty() ? kind.Kind : kind.Kind + QStringLiteral(" - ") + documents.join(QStringLiteral(", ")));
    }
    // The closing sentence depends on where the clerk is: on the date page another date can be
    // chosen at once, while from the file name page the clerk has to go back for it.
    throw Exception(Format(CutOffText::STR_KINDS_NOT_CARRIED.Text(), {CutOffLongDate(FDriver->GetCutOffDate()), parts.join(QStringLiteral("; "))}) +
                    QLatin1Char('\r') + (onDatePage ? CutOffText::STR_CHOOSE_OTHER_DATE : CutOffText::STR_BACK_FOR_OTHER_DATE).Text());
}

// Runs the period end for the last month that is complete at the cut-off date. Period locks set in
// Company are lifted for that time and written back however the window ends. Returns true only
// when the window was left with OK.
bool TformCutOff::RunPeriodEnd()
{
    const QDate date = FDriver->GetCutOffDate();
    // 30 June 2026 is a month end, so the period is June. 15 June 2026 gives the day before 1
    // June, hence May, and 15 January 2026 gives December 2025.
    const QDate period = date.day() == date.daysInMonth() ? date : QDate(date.year(), date.month(), 1).addDays(-1);
    // Emptied first, because the clerk may go through this step more than once.
    FDriver->PeriodList().clear();
    FDriver->PeriodList() << QStringLiteral("%1;%2").arg(period.month()).arg(period.year());
    TReffCutOff& c = FDriver->Context();
    FDriver->RestartTransaction(c.OldTransaction());
    // The order must match the select below, as values are matched to columns by position. Even
    // places hold a month, and the odd place after each holds its year.
    static const char* const columns[] = {"WPeriodFromPP", "WPeriodFromYYYY", "WPeriodToPP", "WPeriodToYYYY",
                                          "EPeriodFromPP", "EPeriodFromYYYY", "EPeriodToPP", "EPeriodToYYYY"};
    QVariantList locks;
    ExecSQLValues(c.OldSQL(), QStringLiteral("select WPeriodFromPP, WPeriodFromYYYY, WPeriodToPP, WPeriodToYYYY, EPeriodFromPP, EPeriodFromYYYY, "
                                             "EPeriodToPP, EPeriodToYYYY from Company"));
    bool locked = false;
    if (!c.OldSQL().Eof())
        for (int i = 0; i < 8; ++i) {
            const TIBSQLField& f = c.OldSQL().Fields(i);
            locks << (f.IsNull() ? QVariant() : QVariant(f.AsInteger()));
            // A lock counts as set when its month is neither null nor 0; the year alone does not
            // matter. Without a Company row the list stays empty and locked stays false, so
            // writeLocks, which reads all eight places, is not called.
            locked = locked || (i % 2 == 0 && !f.IsNull() && f.AsInteger() != 0);
        }
    c.OldSQL().Close();
    const auto writeLocks = [&](bool clear) {
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < 8; ++i) {
            sets << QString::fromLatin1(columns[i]) + QStringLiteral(" = ?");
            // i - i % 2 finds the month of a pair: places 4 and 5 both look at 4. A pair with a
            // month is written back as it was, and one whose month was 0 or null goes back as null
            // in both columns.
            const bool pairSet = !locks[i - i % 2].isNull() && locks[i - i % 2].toInt() != 0;
            values << (clear || !pairSet ? QVariant() : locks[i]);
        }
        ExecSQLValues(c.OldSQL(), QStringLiteral("update Company set %1").arg(sets.join(QStringLiteral(", "))), values);
        c.OldSQL().Close();
        // The commit makes the change visible to other transactions, which the period end needs if
        // it works in one of its own.
        TReffCutOff::CommitAndRestart(c.OldTransaction());
    };
    if (locked)
        writeLocks(true);
    int result = 0;
    try {
        // The window works on the database the form was given, or on the driver's own when there
        // was none. It also gets the period list prepared above.
        result = RunPeriodEndWindow ? RunPeriodEndWindow(FDatabase ? FDatabase : &c.OldDatabase(), FUserID, &FDriver->PeriodList()) : 0;
    } catch (...) {
        // An error in the period end must not leave the company without its locks; they are
        // written back before the error goes on.
        if (locked)
            writeLocks(false);
        throw;
    }
    if (locked)
        writeLocks(false);
    return result == mrOk;
}

void TformCutOff::ProposeFileName()
{
    QString server = FInfo.ServerName;
    // Takes the port off again where the name carries it: with port 3050, "srv/3050" becomes
    // "srv".
    if (FInfo.Port > 0)
        server.remove(QStringLiteral("/%1").arg(FInfo.Port));
    FedtServerName->setText(server);
    const QString oldName = FDriver->Context().OldFileName();
    // The same test as on the end page: a colon beyond position 1 follows a server name, not a
    // drive letter.
    const bool onServer = oldName.indexOf(QLatin1Char(':')) > 1;
    // The driver is given a test that answers true for a name already taken. The file system can
    // answer it for a local file, but not for one on a server.
    const QString candidate = FDriver->FreeFileName([this, onServer](const QString& full) {
        if (!onServer)
            return QFileInfo::exists(full);
        // A file on a server exists when a connection to it can be made.
        TIBDatabase test;
        try {
            FDriver->Context().ConnectDatabase(test, full);
            test.Close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
    FedtFileName->setText(candidate);
}

void TformCutOff::SetTask(int task, bool finished)
{
    // Task numbers without a line on the page are ignored rather than read past the list.
    if (task < 1 || task > FTaskStatus.size())
        return;
    QLabel* status = FTaskStatus[task - 1];
    QLabel* label = FTaskLabels[task - 1];
    status->setText(finished ? Text("strFinished", QStringLiteral("Finished")) : Text("strOnProcess", QStringLiteral("On Process")));
    for (QLabel* l : {status, label}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, finished ? Qt::blue : Qt::red);
        l->setPalette(p);
    }
    // Without this the new status would not be painted until the driver next lets events through.
    QCoreApplication::processEvents();
}

// Runs the driver to its end within this call. The result flags are cleared first, so that an
// exception leaves them false.
void TformCutOff::RunCutOff()
{
    FbtnNext->setEnabled(false);
    FCompleted = false;
    FSuccess = false;
    // Turns true once the driver reports the database as created; the catch block below uses it to
    // choose the page.
    bool created = false;
    FRunning = true;
    struct Running {
        bool& flag;
        // Without the reset an exception would leave FRunning set, and the window could not be
        // closed again.
        ~Running() { flag = false; }
    } running{FRunning};
    try {
        FDriver->Run(FProgress, [this, &created](int task, bool finished) {
            if (task == TCutOff::CreatingDatabase && finished)
                created = true;
            SetTask(task, finished);
        });
        FCompleted = FDriver->Completed();
        FSuccess = FDriver->Succeeded();
        // From here on FInfo describes the new database instead of the old one.
        FInfo.ServerName = FedtServerName->text();
        FInfo.DatabaseName = FDriver->GetNewDatabaseName();
    } catch (...) {
        // No new file: back to its place; a run that failed later shows its end and its log.
        ShowPage(created ? CutOffEndPage : 6);
        // Passed on after the page is set, so GoToPage gives back the buttons that fit it and the
        // caller still gets the error.
        throw;
    }
    ShowPage(CutOffEndPage);
}

// Returns 1 after a successful run, with info changed to the new database. Otherwise it returns -1
// and leaves info as it was, whether the clerk cancelled or the run had errors.
int ShowCutOff(TIBDatabase* database, int userID, TDBInfo& info)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TformCutOff> form;
    try {
        form = std::make_unique<TformCutOff>(nullptr, database, userID, info);
        form->AfterConstruction();
    } catch (...) {
        // Override cursors are stacked, so each one set must be restored once; without this a
        // failed start would leave the whole program with the wait cursor.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    form->ShowModal();
    if (!form->Succeeded())
        return -1;
    info = form->ConnectionData();
    return 1;
}

void InstallCutOffCommand()
{
    // DBInfo goes in by reference, so after a success the caller finds the connection data of the
    // new database in the same record.
    SetDataFileCommand(DataFileCommand::CutOff, [](TDLLData& data) -> std::int32_t {
        return ShowCutOff(data.Database, data.UserID, data.DBInfo);
    });
}
