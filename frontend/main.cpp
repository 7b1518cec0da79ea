// Sorvane reads the preorder and the inorder traversal of a binary tree from tree.txt,
// rebuilds the tree and draws it as an indented listing.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "frontend/driver.h"

// The program allocates through the nothrow operator new alone. Serving it, and the
// deletes, straight from the C heap keeps the C++ runtime's throwing allocator, with its
// exception machinery and the start-up work that comes with them, out of the executable.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
// The throwing operator new stays the runtime's; these deletes serve it as well.
// NOLINTBEGIN(misc-new-delete-overloads)
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
// NOLINTEND(misc-new-delete-overloads)

int main() { return RunSorvane(nullptr); }
