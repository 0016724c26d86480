#pragma once

// The core reaches its home only through the face: both includes below break the rule.
#include "core/home/Face.h"
#include "core/home/Quoted.h"
#include <core/home/Angled.h>
#include <sys/types.h>
