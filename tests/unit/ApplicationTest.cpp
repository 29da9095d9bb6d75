/*
 * Checks how forms are created and closed through Application, how owned components are freed, and
 * what the headless window records of Form1. ProbeForm notes its own state while being built and
 * again in OnCreate; Tracked writes its name to a shared list as it dies. The order inside the
 * Application test matters: the first form created becomes the main one, and closing that one
 * requests the quit.
 */
#include "HeadlessForm1.h"
#include "formkit/Component.h"

#include <string>
#include <vector>

namespace {

// Remembers what it could see of itself while it was being built and when OnCreate ran.
class ProbeForm : public TForm {
public:
    explicit ProbeForm(TComponent* owner);

    // The variable handed to CreateForm. Being static, it can be read by the constructor of the
    // very object it is about to point to.
    static ProbeForm* instance;
    // Copied from instance during construction, so it equals the form's address only if CreateForm
    // stored the pointer before running the constructor.
    ProbeForm* seenWhileConstructing;
    TComponent* part;
    // Stays false if OnCreate never runs as well as when it runs before part exists.
    bool partExistedAtCreate = false;

private:
    void Created(TObject*) { partExistedAtCreate = part != nullptr; }
};

ProbeForm* ProbeForm::instance = nullptr;

ProbeForm::ProbeForm(TComponent* owner)
    : TForm(owner, {})
    , seenWhileConstructing(instance)
    , part(nullptr)
{
    // An OnCreate fired from TForm's own constructor would find no handler here yet, and the flag
    // would stay false.
    OnCreate = TNotifyEvent(this, &ProbeForm::Created);
    part = new TComponent(this);
}

TEST(Application, CreateFormPublishesTheFormBeforeBuildingItAndRunsOnCreateAfter)
{
    Application->Initialize();
    Application->CreateForm(ProbeForm::instance);
    ASSERT_NE(ProbeForm::instance, nullptr);
    EXPECT_EQ(ProbeForm::instance->seenWhileConstructing, ProbeForm::instance);
    EXPECT_TRUE(ProbeForm::instance->partExistedAtCreate);
    EXPECT_EQ(Application->MainForm(), ProbeForm::instance) << "the first form is the main form";

    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(Form1->DoubleBuffered()) << "FormCreate ran";
    EXPECT_EQ(Application->MainForm(), ProbeForm::instance);

    auto& backend = static_cast<HeadlessBackend&>(Application->Backend());
    // Form1 goes first: once the main form has closed, quitRequested is already true and could
    // show nothing about this one.
    Form1->Close();
    EXPECT_FALSE(backend.quitRequested) << "only the main form's closing ends the program";
    ProbeForm::instance->Close();
    EXPECT_TRUE(backend.quitRequested);
}

class Tracked : public TComponent {
public:
    // The list is kept by reference and written to on destruction, so it must outlive each
    // Tracked.
    Tracked(TComponent* owner, std::string name, std::vector<std::string>& gone)
        : TComponent(owner)
        , gone_(gone)
    {
        SetName(std::move(name));
    }
    // The TComponent part is still whole while this body runs, so Name() can be read.
    ~Tracked() override { gone_.push_back(Name()); }

private:
    std::vector<std::string>& gone_;
};

TEST(Component, OwnerFreesWhatItOwnsNewestFirstAndForgetsWhatWentEarlier)
{
    std::vector<std::string> gone;
    auto* owner = new Tracked(nullptr, "owner", gone);
    new Tracked(owner, "a", gone);
    auto* b = new Tracked(owner, "b", gone);
    new Tracked(b, "b's child", gone);
    new Tracked(owner, "c", gone);
    // The owner must drop b from its list here, or deleting the owner would free b a second time.
    delete b;
    delete owner;
    // Each one's own destructor runs before it frees what it owns.
    EXPECT_EQ(gone, (std::vector<std::string> { "b", "b's child", "owner", "c", "a" }));
}

TEST_F(HeadlessForm1, WindowOpensAsLaidOut)
{
    EXPECT_EQ(window->caption, "Form1");
    EXPECT_EQ(window->clientSize, (TSize { 334, 219 }));
    EXPECT_TRUE(window->sizeable);
    EXPECT_FALSE(window->minimizeBox);
    EXPECT_FALSE(window->maximizeBox);
#ifndef _WIN32
    // Windows takes the icon straight from the executable's resources instead.
    EXPECT_GT(window->iconWords, 0u);
#endif
    EXPECT_TRUE(window->doubleBuffered);
    EXPECT_EQ(window->shape, formkit::PointerShape::Arrow);
}

TEST_F(HeadlessForm1, ClosingAFormThatIsNotTheMainOneClosesOnlyItsWindow)
{
    window->RequestClose();
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_EQ(backend->window, nullptr);
    EXPECT_FALSE(backend->quitRequested);
}

TEST_F(HeadlessForm1, ScreenCursorSendsEachChangeOnceAndMapsToItsShape)
{
    using formkit::PointerShape;
    // Two of the seven entries repeat the one before, so five requests are expected below.
    const struct {
        TCursor cursor;
        PointerShape shape;
    } cases[] = {
        { crSizeWE, PointerShape::SizeWE },
        { crSizeWE, PointerShape::SizeWE },
        { crSizeNS, PointerShape::SizeNS },
        { crSizeNWSE, PointerShape::SizeNWSE },
        { crSizeNESW, PointerShape::SizeNESW },
        { crDefault, PointerShape::Arrow },
        { crDefault, PointerShape::Arrow },
    };
    // Drops what was requested while the window opened, leaving only the loop's own requests to
    // compare.
    window->shapeRequests.clear();
    for (const auto& c : cases) {
        Screen->SetCursor(c.cursor);
        EXPECT_EQ(window->shape, c.shape);
    }
    EXPECT_EQ(window->shapeRequests,
        (std::vector<PointerShape> { PointerShape::SizeWE, PointerShape::SizeNS,
            PointerShape::SizeNWSE, PointerShape::SizeNESW, PointerShape::Arrow }));
}

} // namespace
