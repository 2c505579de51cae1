/*
 * Hands control to launch_app with the default handler; that call never returns.
 */
#include "src/lib.hpp"

int main() { halvik::launch_app(); }
