#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelmora::test {

// Fails a test that leaves something behind for the tests after it: a top-level widget that it
// made and did not destroy (shown or hidden), or a database connection still inside a transaction.
// Installed by the test programs' main().
class LeftBehindCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    QList<QPointer<QWidget>> m_before;
};

} // namespace pelmora::test
