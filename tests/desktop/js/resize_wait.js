// Waits for the host's window-resized event that follows a resize of the window to 1200 x 800.
return await new Promise((resolve) => {
  const off = window.__vantoro.listen("window-resized", (p) => {
    if (p.width === 1200) { off(); resolve(p); }
  });
  document.title = "resize-ready";
  setTimeout(() => resolve(null), 20000);
});
