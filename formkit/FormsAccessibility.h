#pragma once

#include "AccessibleApplication.h"

// The shown forms as assistive technology is to see them, read from the forms at each question.
class FormsAccessibility final : public formkit::AccessibleApplication {
public:
    std::vector<formkit::AccessibleWindow> Windows() override;
};
