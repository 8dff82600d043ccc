// Entry point: mounts the application into the page.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { syncDensityFromHost } from "./lib/density";
import "./index.css";

void syncDensityFromHost();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
