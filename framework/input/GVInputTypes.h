#pragma once
// Registers the input components with rt::TypeRegistry (content and the director find them by name).
void GVRegisterInputTypes();
