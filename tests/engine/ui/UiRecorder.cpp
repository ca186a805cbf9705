// Registers the interface tests' call recorder, so bound calls reach it by name.
#include "UiScene.h"

using ui_test::UiRecorder;

ENGINE_CLASS(UiRecorder, engine::Behaviour) {
    METHOD(Enter);
    METHOD(Exit);
    METHOD(Press);
    METHOD(Release);
    METHOD(Clicked);
    METHOD(TakeInt);
    METHOD(TakeFloat);
    METHOD(TakeBool);
    METHOD(Plain);
}
