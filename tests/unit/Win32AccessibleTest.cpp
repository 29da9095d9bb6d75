// Form1's accessible client area on the Win32 backend, asked in the program's own process, as
// an in-process client (a screen reader's hook) would: its answers come from the form, and a
// client that keeps the object after the window is gone is told so rather than read freed memory.
#include "formkit/Application.h"
#include "formkit/win32/Win32Window.h"
#include "forms/Unit1.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using formkit::win32::Win32Window;

class Win32AccessibleForm1 : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form = std::make_unique<TForm1>(nullptr);
        form->AfterConstruction();
        form->Show();
        const HWND window = static_cast<Win32Window*>(form->Handle())->Hwnd();
        ASSERT_EQ(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                      reinterpret_cast<void**>(&client)),
            S_OK);
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override
    {
        if (client)
            client->Release();
    }

    static VARIANT Child(LONG id)
    {
        VARIANT child {};
        child.vt = VT_I4;
        child.lVal = id;
        return child;
    }

    std::unique_ptr<TForm1> form;
    IAccessible* client = nullptr;
};

TEST_F(Win32AccessibleForm1, TellsTheControlsAsTheFormHasThemNow)
{
    LONG count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    BSTR name = nullptr;
    ASSERT_EQ(client->get_accName(Child(1), &name), S_OK);
    EXPECT_STREQ(name, L"Image1");
    SysFreeString(name);

    form->Image1->SetBounds(10, 20, 30, 40);
    POINT origin {};
    ClientToScreen(static_cast<Win32Window*>(form->Handle())->Hwnd(), &origin);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(client->accLocation(&left, &top, &width, &height, Child(1)), S_OK);
    EXPECT_EQ(left, origin.x + 10);
    EXPECT_EQ(top, origin.y + 20);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
}

TEST_F(Win32AccessibleForm1, OutlivingTheWindowItAnswersThatItIsNotConnected)
{
    form.reset();
    LONG count = -1;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(count, 0);
    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(name, nullptr);
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(client->accLocation(&left, &top, &width, &height, Child(CHILDID_SELF)),
        CO_E_OBJNOTCONNECTED);
    VARIANT hit {};
    EXPECT_EQ(client->accHitTest(0, 0, &hit), CO_E_OBJNOTCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(client->get_accParent(&parent), CO_E_OBJNOTCONNECTED);
}

} // namespace
