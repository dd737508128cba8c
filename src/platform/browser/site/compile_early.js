// The program's binary fetched and compiled from the page's head, as it downloads.
// The build writes this script into the page itself, so the compile runs
// while the page's script and the program's glue are still on their way,
// and is done by the time they are; the page's script takes the module from
// here (files.js). data-program on this script names the program.
// Streaming needs the server to say application/wasm; any other server
// still works, a little later.
"use strict";
window.quorvelCompiled = (() => {
  const name = `${document.currentScript.dataset.program}.wasm`;
  const compiled = fetch(name).then((response) => {
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return WebAssembly.compileStreaming(response.clone())
      .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  });
  // The page says what failed when the program asks for the module.
  compiled.catch(() => {});
  return compiled;
})();
