// The menu paths the README and the user's guide (docs/*.md) give, held against the main
// window's menus as a new installation shows them in Indonesian: every "Berkas > ...",
// "Daftar > ...", "Aktivitas > ..." a page names is a menu and its items, in that order, under
// those captions, and none is given by the English captions. An item a switch or a right keeps hidden still counts: the guide says when
// it shows.
#include "TradingWindowsFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace shelltest {
namespace {

// A caption as the clerk reads it: the access key's mark gone, a doubled one shown once.
QString ShownCaption(const QString& text)
{
    QString caption = text;
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// The pages of the guide and the README, each with its text on one line (a path may run over
// a line's end).
QList<QPair<QString, QString>> GuidePages()
{
    QList<QPair<QString, QString>> pages;
    const QDir source(QStringLiteral(KESTROVA_SOURCE_DIR));
    QStringList files{QStringLiteral("README.md")};
    for (const QString& name : QDir(source.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}, QDir::Files))
        files << QStringLiteral("docs/") + name;
    for (const QString& name : files) {
        QFile f(source.filePath(name));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        pages.append({name, QString::fromUtf8(f.readAll()).simplified()});
    }
    return pages;
}

class GuideMenuPaths : public TradingWindowsFixture {};

TEST_F(GuideMenuPaths, EveryMenuPathTheGuideGivesIsAMenuOfTheProgram)
{
    Start();
    auto* bar = Main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QPair<QString, QString>> pages = GuidePages();
    ASSERT_GE(pages.size(), 13) << "the README and the twelve pages of docs/";

    int checked = 0;
    QStringList wrong;
    for (QAction* top : bar->actions()) {
        const QString topCaption = ShownCaption(top->text());
        const QString start = topCaption + QStringLiteral(" > ");
        for (const auto& [name, text] : pages) {
            for (qsizetype at = text.indexOf(start); at >= 0; at = text.indexOf(start, at + 1)) {
                // Only a caption that starts a word starts a path ("Laporan > " inside "Laporan
                // Proyek > " does not).
                if (at > 0 && text.at(at - 1).isLetterOrNumber())
                    continue;
                QAction* item = top;
                QString path = topCaption;
                qsizetype pos = at + topCaption.size();
                bool ok = true;
                while (text.mid(pos, 3) == QStringLiteral(" > ")) {
                    pos += 3;
                    // A quoted caption after the menus is one of the window the path opened.
                    if (text.at(pos) == QLatin1Char('"'))
                        break;
                    QAction* next = nullptr;
                    qsizetype nextLength = 0;
                    for (QAction* child : item->menu() ? item->menu()->actions() : QList<QAction*>{}) {
                        const QString caption = ShownCaption(child->text());
                        if (!child->isSeparator() && caption.size() > nextLength && text.mid(pos, caption.size()) == caption) {
                            next = child;
                            nextLength = caption.size();
                        }
                    }
                    if (!next) {
                        wrong << name + QStringLiteral(": ") + path + QStringLiteral(" > ") + text.mid(pos, 40);
                        ok = false;
                        break;
                    }
                    item = next;
                    path += QStringLiteral(" > ") + ShownCaption(next->text());
                    pos += nextLength;
                }
                checked += ok ? 1 : 0;
            }
        }
    }
    // The windows speak Indonesian in a new installation: no page gives a path by the English
    // captions of the menu bar.
    for (const char* english : {"File", "Setup", "List", "Activities", "Reports", "Windows", "Help"}) {
        const QString start = QString::fromLatin1(english) + QStringLiteral(" > ");
        for (const auto& [name, text] : pages)
            for (qsizetype at = text.indexOf(start); at >= 0; at = text.indexOf(start, at + 1))
                if (at == 0 || !text.at(at - 1).isLetterOrNumber())
                    wrong << name + QStringLiteral(": ") + text.mid(at, 40);
    }
    EXPECT_TRUE(wrong.isEmpty()) << "paths the menus do not have:\n" << wrong.join(u'\n').toStdString();
    // The guide walks the program through its menus: far more than a handful of paths.
    EXPECT_GE(checked, 100);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

}  // namespace
}  // namespace shelltest
