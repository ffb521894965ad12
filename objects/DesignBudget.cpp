/*
 * Budgets nest as a stack: each one made becomes the current one and remembers the one it hid,
 * which its destructor puts back. The static spend functions count only against the current
 * budget, and count nothing while none lives.
 */
#include "objects/DesignBudget.h"

#include "gif/DynArrB.h"

namespace {

TDesignBudget *currentBudget = nullptr;

void Spend(int64_t &left, int64_t amount)
{
    // The amount is taken before the test, so reaching exactly zero is allowed and a raise leaves
    // the budget below zero.
    left -= amount;
    if (left < 0)
        RaiseNotEnoughMemory(amount);
}

} // namespace

TDesignBudget::TDesignBudget(int64_t pixels, int64_t heldBytes, int64_t textBytes)
    : pixels_(pixels),
      heldBytes_(heldBytes),
      textBytes_(textBytes),
      outer_(currentBudget)
{
    currentBudget = this;
}

TDesignBudget::~TDesignBudget()
{
    currentBudget = outer_;
}

void TDesignBudget::SpendPixels(int64_t pixels)
{
    if (currentBudget)
        Spend(currentBudget->pixels_, pixels);
}

void TDesignBudget::SpendPictureBytes(int64_t bytes)
{
    if (currentBudget)
        Spend(currentBudget->heldBytes_, bytes);
}

void TDesignBudget::SpendText(int64_t bytes)
{
    if (currentBudget) {
        // Text counts twice: against the text limit and against the bytes held.
        Spend(currentBudget->textBytes_, bytes);
        Spend(currentBudget->heldBytes_, bytes);
    }
}
