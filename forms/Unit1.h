#pragma once

#include "formkit/Form.h"
#include "formkit/Image.h"
#include "formkit/Panel.h"

#include <cstdint>

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TImage* Image1;
    TPanel* Panel1;
    void FormCreate(TObject* Sender);
    // Both controls raise these.
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseLeave(TObject* Sender);

private:
    // One drag at a time, whichever control it is on.
    bool DragMoveFlag = false;
    // Which edges a drag moves: 1 left, 2 top, 4 right, 8 bottom; 0 moves the whole control.
    uint8_t ResizeFlag = 0;
    int MouseStartY = 0;
    int MouseStartX = 0;
    int OriginLeft = 0;
    int OriginTop = 0;
    int OriginWidth = 0;
    int OriginHeight = 0;
};

extern TForm1* Form1;
