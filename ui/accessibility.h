#pragma once

// Gives the window's own widget classes the roles a screen reader expects: the window is a
// frame, a circuit picture an image. Safe to call more than once.
void installAccessibleRoles();
