/*
 * Supplies the objects that scripts act on and two helpers that tests use to check the outcome.
 * The properties and Q_INVOKABLE methods are what a script can find by name; the remaining members
 * are for the C++ side of a test. Element access such as Memo[0] or Variables['x'] goes through a
 * pair of methods, GetIndexedProp and SetIndexedProp, that take the property name and the index as
 * a QVariant. Tests run a script, then read the objects directly or compare values through Show.
 */
#pragma once
// Host objects for the script tests: a small view hierarchy with a nested font and a text
// list, and a report object with indexed variables, all reached through Qt's meta-objects.

#include "report/script/FsScript.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <string>

namespace fstest {

class TfrxFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    using QObject::QObject;
    int Style() const { return FStyle; }
    void SetStyle(int v) { FStyle = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    QString Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }

private:
    int FStyle = 0;
    int FSize = 10;
    QString FName = QStringLiteral("Arial");
    int FColor = 0;
};

class TfrxStrings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Count READ Count)
public:
    using QObject::QObject;
    QString Text() const { return FLines.join(QLatin1Char('\n')); }
    // Splitting an empty text would give one empty line, so it is handled apart: "" gives Count 0,
    // "a\nb" gives 2.
    void SetText(const QString& t) { FLines = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')); }
    int Count() const { return int(FLines.size()); }
    Q_INVOKABLE void Add(const QString& line) { FLines.append(line); }
    Q_INVOKABLE void Clear() { FLines.clear(); }
    // The property name is ignored, so whichever name is used reaches the lines. The index counts
    // from 0, and one outside the list yields an invalid QVariant, which Show prints as "empty".
    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const
    {
        const int i = index.toInt();
        return i >= 0 && i < FLines.size() ? QVariant(FLines[i]) : QVariant();
    }
    // Writing past the end fills the gap with empty lines: index 3 on a list of one line leaves
    // four. The value is stored as text whatever its type.
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value)
    {
        const int i = index.toInt();
        while (FLines.size() <= i) FLines.append(QString());
        FLines[i] = value.toString();
    }
    QStringList FLines;
};

// Name has no WRITE and mirrors objectName(), so tests name a component with setObjectName and
// scripts can only read it.
class TfrxComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    using QObject::QObject;
    QString Name() const { return objectName(); }
    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }

private:
    int FTag = 0;
};

class TfrxView : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString TagStr READ TagStr WRITE SetTagStr)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
public:
    using TfrxComponent::TfrxComponent;
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    int Top() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    int Height() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    QString TagStr() const { return FTagStr; }
    void SetTagStr(const QString& v) { FTagStr = v; }
    int Cursor() const { return FCursor; }
    void SetCursor(int v) { FCursor = v; }

private:
    bool FVisible = true;
    int FTop = 0;
    // Tests that change the height from a script rely on this start value.
    int FHeight = 20;
    QString FTagStr;
    int FCursor = 0;
};

// Adds nested objects and properties of less common types to the view. The pointer types are
// written with their namespace because moc records property types as text.
class TfrxMemoView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(fstest::TfrxFont* Font READ Font)
    Q_PROPERTY(fstest::TfrxStrings* Memo READ Memo)
    Q_PROPERTY(double Amount READ Amount WRITE SetAmount)
    Q_PROPERTY(Currency Money READ Money WRITE SetMoney)
    Q_PROPERTY(QDate Day READ Day WRITE SetDay)
    Q_PROPERTY(QString ReadOnlyText READ ReadOnlyText)
public:
    // The font and the text list are children of the view, which deletes them with itself. Neither
    // pointer is ever replaced, and a script may change their contents but cannot assign another
    // object.
    explicit TfrxMemoView(QObject* parent = nullptr) : TfrxView(parent), FFont(new TfrxFont(this)), FMemo(new TfrxStrings(this)) {}
    TfrxFont* Font() const { return FFont; }
    TfrxStrings* Memo() const { return FMemo; }
    double Amount() const { return FAmount; }
    void SetAmount(double v) { FAmount = v; }
    Currency Money() const { return FMoney; }
    void SetMoney(Currency v) { FMoney = v; }
    QDate Day() const { return FDay; }
    void SetDay(const QDate& d) { FDay = d; }
    QString ReadOnlyText() const { return QStringLiteral("fixed"); }
    Q_INVOKABLE int Twice(int v) const { return 2 * v; }
    Q_INVOKABLE QString Join(const QString& a, const QString& b) const { return a + QLatin1Char('|') + b; }

private:
    TfrxFont* FFont;
    TfrxStrings* FMemo;
    double FAmount = 0;
    Currency FMoney;
    QDate FDay;
};

class TfrxFooter : public TfrxView {
    Q_OBJECT
public:
    using TfrxView::TfrxView;
};

// The report: Variables['name'] through the indexed-property methods.
class TTestReport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The property name is matched without regard to case, but the variable name is an exact map
    // key. An unknown variable gives an invalid QVariant and no entry is added.
    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const
    {
        if (prop.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) return Variables.value(index.toString());
        return QVariant();
    }
    // Creates the variable or replaces its value. A write to another property name is dropped
    // without an error.
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value)
    {
        if (prop.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) Variables.insert(index.toString(), value);
    }
    QMap<QString, QVariant> Variables;
};

// A value shown with its kind, so tables compare kind and value at once.
std::string Show(const QVariant& v);

// Runs `body` and returns the script error it raised (a failed check when it raised none).
template <typename F>
EScriptError CatchScriptError(F&& body)
{
    // Only EScriptError is caught; other exceptions pass on to the test.
    try {
        body();
    } catch (const EScriptError& e) {
        return e;
    }
    // This records no failure by itself. The caller has to compare the name, line or text of the
    // result, which then fails on these placeholder values.
    return EScriptError(QStringLiteral("<no error raised>"), -1, -1, QStringLiteral("<none>"));
}

} // namespace fstest
