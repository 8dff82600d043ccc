// Closes the window through the desktop operation; the process should end on its own.
await window.__vantoro.desktop("window_close");
await new Promise((r) => setTimeout(r, 10000));
return "still running";
