/*
 * Turns a skin text into a colour table and a style sheet template, and puts the expanded sheet on
 * widget trees. LoadFromText fills the table and the template; StyleSheet() expands the template
 * afresh at each call, and Apply sets the result on a root widget and marks the tree below it for
 * the sheet's property selector. FSkinned remembers those roots by guarded pointer, so that a new
 * skin or a switch of Active can reach them again; entries of destroyed widgets read as null.
 */
#include "widgets/SkinEngine.h"

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

TSkinEngine::TSkinEngine(QObject* owner)
    : QObject(owner)
{
}

// Writes color only on success, so a caller's value survives a bad text.
bool TSkinEngine::ParseColor(const QString& text, std::uint32_t& color)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        const qulonglong v = t.mid(1).toULongLong(&ok, 16);
        if (!ok || t.size() < 2 || v > 0xFFFFFFFFull)
            return false;
        color = std::uint32_t(v);
        return true;
    }
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7) {
        const uint rgb = t.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        // The '#' form has red first while the table keeps red in the low byte, so the outer bytes
        // change places: #FF8000 becomes 0x0080FF.
        color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        return true;
    }
    return false;
}

bool TSkinEngine::LoadFromText(const QString& text)
{
    // Everything is read into locals and copied to the members at the end, so a text that is
    // refused leaves the current skin whole.
    enum class Section { None, Skin, Colors, Style } section = Section::None;
    QString name;
    QMap<int, std::uint32_t> colors;
    QStringList sheet;
    bool sawStyle = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        // Nothing leads out of this section: blank lines, ';' lines and bracketed headers that
        // follow it belong to the sheet.
        if (section == Section::Style) {
            sheet.append(line);
            continue;
        }
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString s = t.mid(1, t.size() - 2).trimmed();
            if (s.compare(QLatin1String("Skin"), Qt::CaseInsensitive) == 0)
                section = Section::Skin;
            else if (s.compare(QLatin1String("Colors"), Qt::CaseInsensitive) == 0)
                section = Section::Colors;
            else if (s.compare(QLatin1String("StyleSheet"), Qt::CaseInsensitive) == 0) {
                section = Section::Style;
                sawStyle = true;
            } else {
                qWarning("Skin: unknown section [%s] at line %d is skipped", qPrintable(s), lineNo);
                section = Section::None;
            }
            continue;
        }
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0 || section == Section::None) {
            qWarning("Skin: line %d is skipped: %s", lineNo, qPrintable(t.left(80)));
            continue;
        }
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        if (section == Section::Skin) {
            if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                name = value;
            continue;
        }
        bool ok = false;
        const int number = key.toInt(&ok);
        std::uint32_t color = 0;
        if (!ok || !ParseColor(value, color)) {
            qWarning("Skin: colour line %d is skipped: %s", lineNo, qPrintable(t.left(80)));
            continue;
        }
        // A number given twice keeps its last colour.
        colors.insert(number, color);
    }
    // A name alone is not a skin, but a [StyleSheet] header with nothing after it is enough.
    if (colors.isEmpty() && !sawStyle)
        return false;
    FSkinName = name;
    FColors = colors;
    FStyleSheet = sheet.join(QLatin1Char('\n')).trimmed();
    // Widgets skinned before take the new skin.
    if (FActive) {
        const auto skinned = FSkinned;
        for (const QPointer<QWidget>& w : skinned)
            if (w)
                w->setStyleSheet(StyleSheet());
    }
    return true;
}

bool TSkinEngine::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Skin file %s cannot be read; the skin stays as it is", qPrintable(fileName));
        return false;
    }
    if (!LoadFromText(QString::fromUtf8(file.readAll()))) {
        qWarning("Skin file %s holds no skin; the skin stays as it is", qPrintable(fileName));
        return false;
    }
    // Set only once the skin has been taken; a direct call of LoadFromText leaves the earlier file
    // name in place.
    FSkinFile = fileName;
    return true;
}

std::uint32_t TSkinEngine::Colors(int number) const
{
    return FColors.value(number, 0);
}

void TSkinEngine::SetColor(int number, std::uint32_t color)
{
    // Widgets keep the sheet they have; the new colour shows once StyleSheet() is expanded and set
    // on them again.
    FColors.insert(number, color);
}

QColor TSkinEngine::ToQColor(std::uint32_t color)
{
    return ColorToQColor(color);
}

QString TSkinEngine::StyleSheet() const
{
    const QString& sheet = FStyleSheet;
    // Takes all the digits that follow, so @12 is colour 12 and not colour 1 followed by a 2. A
    // number missing from the table comes out black.
    static const QRegularExpression colorRef(QStringLiteral("@(\\d+)"));
    QString result;
    qsizetype last = 0;
    auto it = colorRef.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(sheet).mid(last, m.capturedStart() - last);
        result += ToQColor(Colors(m.captured(1).toInt())).name();
        last = m.capturedEnd();
    }
    result += QStringView(sheet).mid(last);
    return result;
}

bool TSkinEngine::IsSkinned(const QWidget* widget)
{
    return widget && widget->property(SkinnedProperty).toBool();
}

void TSkinEngine::Mark(QWidget* root, bool skinned, bool repolish)
{
    // The exemption covers this one widget; its children are judged by their own tags.
    const bool exempt = Tag(root) == FDisabledTag;
    const bool value = skinned && !exempt;
    // An unset property also reads as false, so validity is tested separately to give every
    // visited widget an explicit value.
    if (root->property(SkinnedProperty).toBool() != value || !root->property(SkinnedProperty).isValid()) {
        root->setProperty(SkinnedProperty, value);
        // The style sheet's property selectors are evaluated again.
        if (repolish) {
            root->style()->unpolish(root);
            root->style()->polish(root);
        }
    }
    const auto children = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        Mark(child, skinned, repolish);
}

// Marks the widgets and sets the sheet: a sheet set anew polishes every widget below it, with the
// marks already in place (once, not again for every mark); the same sheet again does not, and the
// widgets whose mark changed are polished then.
void TSkinEngine::SetSheetAndMarks(QWidget* root, const QString& sheet, bool skinned)
{
    const bool same = root->styleSheet() == sheet;
    Mark(root, skinned, same);
    if (!same)
        root->setStyleSheet(sheet);
}

void TSkinEngine::Apply(QWidget* root)
{
    if (!root || Tag(root) == FDisabledTag)
        return;
    SetSheetAndMarks(root, StyleSheet(), true);
    // The sheet and the marks are refreshed before this check, so a repeated call for a known root
    // picks up controls added since; the root is just not listed twice.
    for (const QPointer<QWidget>& w : std::as_const(FSkinned))
        if (w == root)
            return;
    FSkinned.append(root);
}

void TSkinEngine::SkinForm(QWidget* form)
{
    // A form first passed in while the engine is off is not recorded, so SetActive(true) does not
    // reach it.
    if (FActive)
        Apply(form);
}

void TSkinEngine::SkinControl(QWidget* control)
{
    if (FActive)
        Apply(control);
}

void TSkinEngine::UnskinControl(QWidget* control)
{
    if (!control)
        return;
    // The control stays in FSkinned, which is how SetActive(true) finds it again.
    SetSheetAndMarks(control, QString(), false);
}

void TSkinEngine::SetActive(bool active)
{
    if (FActive == active)
        return;
    FActive = active;
    // Null guarded pointers compare equal, so this drops the entries of widgets destroyed since
    // they were skinned.
    FSkinned.removeAll(QPointer<QWidget>());
    const auto skinned = FSkinned;
    for (const QPointer<QWidget>& w : skinned) {
        if (!w)
            continue;
        if (active) {
            SetSheetAndMarks(w, StyleSheet(), true);
        } else {
            UnskinControl(w);
        }
    }
}
