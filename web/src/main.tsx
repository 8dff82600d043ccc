// Entry point: mounts the application into the page.
import { StrictMode, useEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import "./index.css";
import { db } from "./lib/db";

function Boot() {
  const [version, setVersion] = useState("…");
  const [path, setPath] = useState("…");
  useEffect(() => {
    db.appVersion().then(setVersion, () => setVersion("?"));
    db.dbPath().then(setPath, () => setPath("(db unreachable)"));
  }, []);
  return (
    <main style={{ fontFamily: "system-ui", padding: 24 }}>
      <h1>Vantoro</h1>
      <p>Version {version}</p>
      <p>Database {path}</p>
    </main>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Boot />
  </StrictMode>,
);
