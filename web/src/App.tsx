// The application root: theme, tooltips, router, the title bar, start-up gate, the shell and the toasts.
import { LazyMotion, MotionConfig } from "motion/react";
import { Suspense, type ComponentType } from "react";
import { BrowserRouter, Route, Routes } from "react-router-dom";
import { Toaster } from "sonner";
import { BARE_ROUTES } from "@/app/routes";
import { AppShell } from "@/components/AppShell";
import { StartupGate } from "@/components/StartupGate";
import { ThemeProvider, useTheme } from "@/components/ThemeProvider";
import { TitleBar } from "@/components/TitleBar";
import { TooltipProvider } from "@/components/ui/Tooltip";
import { isLightTheme } from "@/lib/theme";

// The shell's motion components render at once and start animating when these arrive; keeping
// them out of the first script makes the window answer sooner.
const loadMotionFeatures = () => import("@/lib/motionFeatures").then((m) => m.default);

function ThemedToaster() {
  const { theme } = useTheme();
  return (
    <Toaster
      position="bottom-right"
      theme={isLightTheme(theme) ? "light" : "dark"}
      offset={{ bottom: 40, right: 16 }}
      gap={8}
      toastOptions={{
        classNames: {
          toast:
            "!rounded-xl !border !border-border-strong !bg-surface-2 !text-foreground !shadow-pop !font-sans !text-sm",
          description: "!text-muted",
          success: "[&_[data-icon]]:!text-success",
          error: "[&_[data-icon]]:!text-danger",
        },
      }}
    />
  );
}

/** A route outside the shell: only the title bar above the page. */
function BarePage({ page: Page }: { page: ComponentType }) {
  return (
    <div className="h-full overflow-y-auto">
      <Suspense fallback={null}>
        <Page />
      </Suspense>
    </div>
  );
}

export function App() {
  return (
    <ThemeProvider>
      <MotionConfig reducedMotion="user">
        <LazyMotion features={loadMotionFeatures}>
        <TooltipProvider>
          <BrowserRouter>
            {/* One title bar for the window's whole life: boot screen, first run and shell share it. */}
            <div className="flex h-full flex-col bg-background text-foreground">
              <TitleBar />
              <div className="min-h-0 flex-1">
                <StartupGate>
                  <Routes>
                    {BARE_ROUTES.map(({ href, page }) => (
                      <Route key={href} path={href} element={<BarePage page={page} />} />
                    ))}
                    <Route path="*" element={<AppShell />} />
                  </Routes>
                </StartupGate>
              </div>
            </div>
            <ThemedToaster />
          </BrowserRouter>
        </TooltipProvider>
        </LazyMotion>
      </MotionConfig>
    </ThemeProvider>
  );
}
