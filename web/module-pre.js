// Runs inside the game's module, before it starts (emcc --pre-js): helpers its C++ side uses.

// A copy of a JavaScript string in the module's memory, as UTF-8; the caller frees it.
function vantorelNewUTF8(text) {
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
}
