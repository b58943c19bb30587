#pragma once
// A window shown and made active, as the clerk finds it before typing into it.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace purchasetest {

template <class F>
std::unique_ptr<F> Shown(std::unique_ptr<F> form)
{
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

} // namespace purchasetest
