#pragma once
// The plain controls an entry window builds by the dozen, each under its control name.

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

inline QLabel* NamedLabel(QWidget* owner, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), owner);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// maxLength 0: no limit; right: right-aligned (an amount).
inline QLineEdit* NamedEdit(QWidget* owner, const char* name, int maxLength, bool right)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (right)
        e->setAlignment(Qt::AlignRight);
    return e;
}
