// The honest stand-in for a page whose own work has not landed yet.
import { Construction } from "lucide-react";
import type { ReactNode } from "react";
import { EmptyState } from "./ui/EmptyState";
import { Page } from "./ui/Page";

export function PlaceholderPage({ title, subtitle }: { title: string; subtitle?: ReactNode }) {
  return (
    <Page title={title} subtitle={subtitle}>
      <EmptyState
        icon={Construction}
        title="This page is not built yet"
        description={`${title} is part of Vantoro, but its page hasn't been built in this version. Everything around it — navigation, search and the assistant — already works.`}
      />
    </Page>
  );
}
