#pragma once
// The one place the renderer pulls in GL. Game code never includes this.
#include <GLES3/gl3.h>
