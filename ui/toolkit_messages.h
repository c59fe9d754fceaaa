#pragma once

// Keeps the toolkit from writing warnings that tell the user nothing; every other message is
// written as before. Safe to call more than once.
void quietHarmlessToolkitWarnings();
