/*
 * Holds the one shared SearchState, which starts with no searched kind.
 */
#include "core/search_state.h"

SearchState searchState;
