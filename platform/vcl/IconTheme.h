#pragma once
// The pictures of tool bars and buttons: icons of the Breeze theme, looked up by their theme
// names. The theme is set once at start-up (and by the tests' main) before any window exists.

#include <QtGui/QIcon>
#include <QtWidgets/QStyle>

// The name of the icon theme the program draws its tool bars and buttons with.
inline constexpr const char* ProgramIconTheme = "breeze";

// Sets the icon theme (and its search paths: the system's icon folders, and an "icons"
// folder beside the program when there is one).
void InstallIconTheme();
// A picture of the theme by its name (e.g. "document-new"); the style's standard picture
// `fallback` when the theme lacks it, so that no button is left without a picture.
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback = QStyle::SP_FileIcon);
// A picture file of the program (an SVG drawn at any size, or a bitmap), looked up beside the
// program; a null icon when the file is missing.
QIcon ProgramPicture(const QString& relativePath);
