#include "PrintTestSupport.h"

#include "print/PageStore.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PageStoreTest : public ::testing::Test {
protected:
    PrivateTempFolder m_temp;
    CPageStore m_store;
};

} // namespace

// Reading a page while another is being built writes the one being built;
// lines appended after that read still reach its record.
TEST_F(PageStoreTest, LinesAppendedAfterAReadReachThePage)
{
    ASSERT_TRUE(m_store.Create());
    ASSERT_TRUE(m_store.AddPage());
    m_store.Append(QStringLiteral("first;"));
    ASSERT_TRUE(m_store.AddPage());
    m_store.Append(QStringLiteral("a;"));
    EXPECT_EQ(m_store.GoPage(1), QStringLiteral("first;"));
    m_store.Append(QStringLiteral("b;"));
    EXPECT_EQ(m_store.GoPage(2), QStringLiteral("a;b;"));
    m_store.Append(QStringLiteral("c;"));
    ASSERT_TRUE(m_store.AddPage());
    EXPECT_EQ(m_store.GoPage(2), QStringLiteral("a;b;c;"));
    EXPECT_EQ(m_store.GoPage(1), QStringLiteral("first;"));
    EXPECT_EQ(m_store.PageCount(), 3);
}
