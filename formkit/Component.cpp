/*
 * Keeps each owner's list in step with its components' lives: construction joins it, destruction
 * leaves it.
 */
#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner)
    : owner_(owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents()
{
    // Looked up afresh each round, since one destructor may remove several entries.
    while (!components_.empty()) {
        TComponent* newest = components_.back();
        // Its destructor takes it off our list.
        delete newest;
    }
}
