#pragma once
// Forward declarations of the core runtime's types, for headers that only name them.

namespace rt {

class Object;
template <class T>
class Ref;
class OwnerKey;

class Component;
class SceneObject;
class Transform;
class Scene;
class Engine;
class RunState;

class Boxed;
class Value;

template <class Sig>
class Delegate;
template <class T>
class DispatchList;
class Connection;

class TypeRegistry;
struct TypeInfo;
struct FieldInfo;
struct MethodInfo;
class FieldContext;
template <class T>
class TypeBuilder;
template <class T, class Enable = void>
struct FieldTraits;
template <class T>
struct EnumNames;

class Routine;
struct RoutineHandle;

struct Vec2;
struct Vec3;
struct Rect;
struct Color;

}  // namespace rt
