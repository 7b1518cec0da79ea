/*
 * Keeps the range stack as a singly linked list of heap entries, so that a push, a pop or a move
 * touches only the top, whatever the depth.
 */
#include "tree/stack.h"

#include <cstdio>
#include <new>

Stack* CreateNewStack() { return new (std::nothrow) Stack{nullptr}; }

bool PushToStack(Stack* stack, BinaryTreeNode* treeNode, std::int32_t leftStart,
                 std::int32_t leftEnd, std::int32_t rightStart, std::int32_t rightEnd) {
  // cppcheck-suppress unreadVariable ; cppcheck misreads a brace-initialised nothrow new
  auto* const entry =
      new (std::nothrow) StackNode{treeNode, leftStart, leftEnd, rightStart, rightEnd, stack->top};
  if (entry == nullptr) return false;
  stack->top = entry;
  return true;
}

BinaryTreeNode* PopFromStack(Stack* stack) {
  StackNode* const entry = stack->top;
  if (entry == nullptr) {
    StackUnderflow();
    return nullptr;
  }
  // Copied out first, because the entry that holds the pointer is deleted below.
  BinaryTreeNode* const treeNode = entry->treeNode;
  stack->top = entry->next;
  delete entry;
  return treeNode;
}

BinaryTreeNode* MoveTopOfStack(Stack* from, Stack* to) {
  StackNode* const entry = from->top;
  if (entry == nullptr) {
    StackUnderflow();
    return nullptr;
  }
  from->top = entry->next;
  // Overwrites the only link to the entry below, so `from` must have taken it already. Entries
  // moved A, then B, stand in `to` as B, A.
  entry->next = to->top;
  to->top = entry;
  return entry->treeNode;
}

void StackUnderflow() {
  std::fputs("\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n\n", stdout);
}

// Checks the top before each pop, so emptying the stack never reports an underflow.
void AnnihilateStack(Stack* stack) {
  if (stack == nullptr) return;
  while (stack->top != nullptr) PopFromStack(stack);
  delete stack;
}
