#pragma once
// Interfaces of config records. Records are shared values (rt::Boxed) so that a record can travel
// as an event argument and be recognised there with Is<T>().

#include "runtime/core/Value.h"

class ITabItem : public rt::Boxed {
public:
    ~ITabItem() override = default;
};

template <class TKey1>
class ITabItemWith1Key : public ITabItem {
public:
    // Returned by reference: text keys are looked up without copying them.
    virtual const TKey1& GetKey1() const = 0;
};

template <class TKey1, class TKey2>
class ITabItemWith2Key : public ITabItemWith1Key<TKey1> {
public:
    virtual const TKey2& GetKey2() const = 0;
};
