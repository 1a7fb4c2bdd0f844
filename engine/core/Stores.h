#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// The one owner of the engine's long-lived stores (asset cache, font, live-texture list). Each
// store sits in its slot, made on first use. Shutdown tears them down in slot order: the asset
// cache first (its sprites hold textures), the font next (its atlas pages are textures), the
// live-texture list last, so a store's teardown only ever reaches stores that still exist. Static
// destruction never runs it: the owner is not a static object with a destructor, and a process
// that ends without Shutdown leaves the memory to the operating system.
class Stores {
public:
    enum class Slot { Assets, Font, Textures, Count };

    // The store of the slot; each slot holds one type.
    template <class T>
    static T& Get(Slot slot) {
        return static_cast<Holder<T>&>(Find(slot, [] { return std::unique_ptr<Base>(new Holder<T>()); })).value;
    }
    // Tears every store down in slot order; a store used afterwards starts empty. Main thread,
    // after the engine and the renderer are gone and before SDL quits.
    static void Shutdown();

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder : Base {
        T value;
    };
    struct Owner;
    static Owner& TheOwner();
    static Base& Find(Slot slot, std::unique_ptr<Base> (*make)());
};

}  // namespace engine
