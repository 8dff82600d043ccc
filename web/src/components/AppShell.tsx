// The frame around every page, below the window's title bar: sidebar, top bar, the page area with
// its route fade, the status bar, the overlays (palette, assistant, tour) and the keyboard shortcuts.
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { lazy, Suspense, useCallback, useEffect, useState } from "react";
import { Route, Routes, useLocation, useNavigate } from "react-router-dom";
import { requestNew } from "@/lib/events";
import { entryForShortcut, NotFoundPage, SHELL_ROUTES } from "@/app/routes";
import { isEditableTarget, shortcutFor } from "@/lib/shortcuts";
import { AssistantProvider, useAssistant } from "./assistant/AssistantState";
import { ReminderEngine } from "./reminders/ReminderEngine";
import { UpdateNotice } from "./updates/UpdateNotice";
import { Sidebar } from "./Sidebar";
import { StatusBar } from "./StatusBar";
import { TopBar } from "./TopBar";

// Overlays load right after the shell's first render instead of with the first script.
const CommandPalette = lazy(() => import("./CommandPalette").then((m) => ({ default: m.CommandPalette })));
const AssistantDrawer = lazy(() => import("./assistant/AssistantDrawer").then((m) => ({ default: m.AssistantDrawer })));
const OnboardingTour = lazy(() => import("./onboarding/OnboardingTour").then((m) => ({ default: m.OnboardingTour })));

export function AppShell() {
  return (
    <AssistantProvider>
      <ShellFrame />
    </AssistantProvider>
  );
}

function ShellFrame() {
  const navigate = useNavigate();
  const location = useLocation();
  const assistant = useAssistant();
  const [paletteOpen, setPaletteOpen] = useState(false);
  const { toggle: toggleAssistant, setOpen: setAssistantOpen } = assistant;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = shortcutFor(e, isEditableTarget(document.activeElement));
      if (!action) return;
      switch (action.kind) {
        case "palette":
          e.preventDefault();
          setPaletteOpen((o) => !o);
          break;
        case "assistant":
          e.preventDefault();
          toggleAssistant();
          break;
        case "escape":
          setPaletteOpen(false);
          setAssistantOpen(false);
          break;
        case "navigate": {
          const entry = entryForShortcut(action.digit);
          if (entry) {
            e.preventDefault();
            navigate(entry.href);
          }
          break;
        }
        case "new":
          e.preventDefault();
          requestNew();
          break;
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [navigate, toggleAssistant, setAssistantOpen]);

  const openPalette = useCallback(() => setPaletteOpen(true), []);

  return (
    <div className="flex h-full flex-col">
      <div className="flex min-h-0 flex-1">
        <Sidebar />
        <div className="flex min-w-0 flex-1 flex-col">
          <TopBar onOpenPalette={openPalette} onToggleAssistant={toggleAssistant} />
          <main className="relative min-h-0 flex-1 overflow-hidden">
            <AnimatePresence mode="wait" initial={false}>
              <m.div
                key={location.pathname}
                data-testid="page-area"
                className="absolute inset-0 overflow-y-auto"
                initial={{ opacity: 0, y: 4 }}
                animate={{ opacity: 1, y: 0, transition: { duration: 0.18, ease: [0.16, 1, 0.3, 1] } }}
                exit={{ opacity: 0, transition: { duration: 0.12, ease: "easeIn" } }}
              >
                {/* A page's code loads on first visit; the empty fallback keeps the area still. */}
                <Suspense fallback={<div className="min-h-full" aria-busy="true" />}>
                  <Routes location={location}>
                    {SHELL_ROUTES.map(({ href, page: Page }) => (
                      <Route key={href} path={href} element={<Page />} />
                    ))}
                    <Route path="*" element={<NotFoundPage />} />
                  </Routes>
                </Suspense>
              </m.div>
            </AnimatePresence>
          </main>
        </div>
      </div>
      <StatusBar />
      <Suspense fallback={null}>
        <CommandPalette open={paletteOpen} onOpenChange={setPaletteOpen} />
        <AssistantDrawer />
        <OnboardingTour />
      </Suspense>
      <ReminderEngine />
      <UpdateNotice />
    </div>
  );
}
