// The application root: theme, tooltips, router, start-up gate, the shell and the toasts.
import { MotionConfig } from "motion/react";
import { BrowserRouter, Route, Routes } from "react-router-dom";
import { Toaster } from "sonner";
import MarketingPage from "@/app/marketing/page";
import { AppShell } from "@/components/AppShell";
import { StartupGate } from "@/components/StartupGate";
import { ThemeProvider, useTheme } from "@/components/ThemeProvider";
import { TitleBar } from "@/components/TitleBar";
import { TooltipProvider } from "@/components/ui/Tooltip";
import { isLightTheme } from "@/lib/theme";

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
            "!rounded-xl !border !border-border-strong !bg-surface-2 !text-foreground !shadow-pop !font-sans !text-[13px]",
          description: "!text-muted",
          success: "[&_[data-icon]]:!text-success",
          error: "[&_[data-icon]]:!text-danger",
        },
      }}
    />
  );
}

function BareMarketing() {
  return (
    <div className="flex h-full flex-col bg-background text-foreground">
      <TitleBar />
      <div className="min-h-0 flex-1 overflow-y-auto">
        <MarketingPage />
      </div>
    </div>
  );
}

export function App() {
  return (
    <ThemeProvider>
      <MotionConfig reducedMotion="user">
        <TooltipProvider>
          <BrowserRouter>
            <StartupGate>
              <Routes>
                <Route path="/marketing" element={<BareMarketing />} />
                <Route path="*" element={<AppShell />} />
              </Routes>
            </StartupGate>
            <ThemedToaster />
          </BrowserRouter>
        </TooltipProvider>
      </MotionConfig>
    </ThemeProvider>
  );
}
