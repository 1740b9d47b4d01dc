#pragma once
// Registers the game flow's components and services with the type registry.

void BVRegisterFlowTypes();
