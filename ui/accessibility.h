#pragma once

// Gives the window's own widget classes what a screen reader expects of them: the window is a
// frame whose controls read in the order a reader meets them (WindowAccessible), a circuit picture
// an image, and an input field's text reads whole (InputFieldAccessible).
// Safe to call more than once.
void installAccessibleRoles();
