// Where the random routines take their draws. Tests put a scripted source in
// to reach exact draws, such as the last one random(n) accepts.
#pragma once

// A draw in 0..32767.
using DrawSource = int (*)();

// Makes source the draw source (null: the runtime generator, RuntimeRand)
// and returns the one it replaces.
DrawSource SetDrawSource(DrawSource source);
