/*
 * Starts the application with Form1 and hands control to its Run call.
 */
#include "formkit/Application.h"
#include "forms/Unit1.h"

int main()
{
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
