/*
 * Generates the run-time type members so that each class owns one OdRxClass record, built on first
 * use and linked to its parent's record. Registration is a flag on that record. A namespace-scope
 * initializer from each DEFINE expansion sets it during static initialization, desc() returns the
 * record only while the flag is set, and createObject refuses while it is clear. cast asks the
 * object through queryX, and clone copies through odrxCopyOf. rxUninit clears the flag but leaves
 * the record in place.
 */
#pragma once
// Declaring and defining the run-time class members of a class. A class of the SDK or of its
// users writes ODRX_DECLARE_MEMBERS(Class) in its body and one of the DEFINE macros in a source
// file; the class is then registered when its library is loaded.
#include <type_traits>

#include "drawing/RxClass.h"
#include "drawing/SmartPtr.h"

// A copy of an object for clone(); classes that cannot be copied (abstract ones, or ones
// that forbid copies) raise OdError(eNotApplicable).
template <class T> OdRxObjectPtr odrxCopyOf(const T& object)
{
    // The branch is chosen at compile time, so new T(object) is only instantiated for types that
    // allow it. For a type with a deleted copy constructor or pure virtual members, the throw
    // branch is compiled instead and the call still builds. How deep the copy goes depends on T's
    // copy constructor.
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        return OdRxObjectPtr(new T(object));
    else
        throw OdError(eNotApplicable);
}

// Expands inside the class body and ends in public access, so members written after it are public
// unless another access specifier follows. The last declaration has no semicolon, so the semicolon
// at the use site completes it. isA and clone are declared override, so the class must derive from
// a base with those virtuals, such as OdRxObject. Either DEFINE macro supplies all nine members
// declared here.
#define ODRX_DECLARE_MEMBERS(ClassName)                                                                      \
public:                                                                                                      \
    static OdRxClass* desc();                                                                                \
    static OdRxClass* rxClassObject();                                                                       \
    OdRxClass* isA() const override;                                                                         \
    static OdSmartPtr<ClassName> cast(const OdRxObject* object);                                             \
    static OdSmartPtr<ClassName> createObject();                                                             \
    static OdRxObjectPtr pseudoConstructor();                                                                \
    OdRxObjectPtr clone() const override;                                                                    \
    static void rxInit();                                                                                    \
    static void rxUninit()

// The record is a function-local static, so it is built the first time rxClassObject runs.
// Evaluating ParentClass::rxClassObject() as an argument builds the parent's record first, but the
// parent's registration is separate. The application name is left at its default. cast returns an
// empty pointer for null input or when queryX yields nothing. The macro opens an anonymous
// namespace, so it must be expanded at namespace scope. In the constructible variant,
// pseudoConstructor never checks registration, while createObject does.
#define ODRX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass, Name, DxfName, Ctor)                             \
    OdRxClass* ClassName::rxClassObject()                                                                    \
    {                                                                                                        \
        static OdRxClass rxClass(Name, ParentClass::rxClassObject(), Ctor, DxfName);                         \
        return &rxClass;                                                                                     \
    }                                                                                                        \
    OdRxClass* ClassName::desc()                                                                             \
    {                                                                                                        \
        OdRxClass* rxClass = rxClassObject();                                                                \
        return rxClass->isRegistered() ? rxClass : nullptr;                                                  \
    }                                                                                                        \
    OdRxClass* ClassName::isA() const                                                                        \
    {                                                                                                        \
        return rxClassObject();                                                                              \
    }                                                                                                        \
    OdSmartPtr<ClassName> ClassName::cast(const OdRxObject* object)                                          \
    {                                                                                                        \
        OdSmartPtr<ClassName> result;                                                                        \
        if (object)                                                                                          \
        {                                                                                                    \
            if (OdRxObject* found = object->queryX(rxClassObject()))                                         \
                result.attach(static_cast<ClassName*>(found));                                               \
        }                                                                                                    \
        return result;                                                                                       \
    }                                                                                                        \
    void ClassName::rxInit()                                                                                 \
    {                                                                                                        \
        rxClassObject()->setRegistered(true);                                                                \
    }                                                                                                        \
    void ClassName::rxUninit()                                                                               \
    {                                                                                                        \
        rxClassObject()->setRegistered(false);                                                               \
    }                                                                                                        \
    namespace                                                                                                \
    {                                                                                                        \
    const bool ClassName##RegisteredAtLoad = (ClassName::rxInit(), true);                                    \
    }

// A class whose objects can be created.
#define ODRX_DEFINE_MEMBERS(ClassName, ParentClass, Name, DxfName)                                           \
    ODRX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass, Name, DxfName, &ClassName::pseudoConstructor)        \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                             \
    {                                                                                                        \
        return OdRxObjectPtr(new ClassName);                                                                 \
    }                                                                                                        \
    OdSmartPtr<ClassName> ClassName::createObject()                                                          \
    {                                                                                                        \
        if (!desc())                                                                                         \
            throw OdError(eNotInitializedYet);                                                               \
        return OdSmartPtr<ClassName>(new ClassName);                                                         \
    }                                                                                                        \
    OdRxObjectPtr ClassName::clone() const                                                                   \
    {                                                                                                        \
        return odrxCopyOf(*this);                                                                            \
    }

// An abstract class: it has a class record but creates and copies nothing itself.
#define ODRX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass, Name)                                            \
    ODRX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass, Name, L"", nullptr)                                  \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                             \
    {                                                                                                        \
        return OdRxObjectPtr();                                                                              \
    }                                                                                                        \
    OdSmartPtr<ClassName> ClassName::createObject()                                                          \
    {                                                                                                        \
        throw OdError(desc() ? eNotApplicable : eNotInitializedYet);                                         \
    }                                                                                                        \
    OdRxObjectPtr ClassName::clone() const                                                                   \
    {                                                                                                        \
        throw OdError(eNotApplicable);                                                                       \
    }
