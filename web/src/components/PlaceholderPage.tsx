// The honest stand-in for a page whose own work has not landed yet.
import { Construction } from "lucide-react";
import type { ReactNode } from "react";
import { EmptyState } from "./ui/EmptyState";
import { PageHeader } from "./ui/PageHeader";

export function PlaceholderPage({ title, subtitle }: { title: string; subtitle?: ReactNode }) {
  return (
    <div className="mx-auto w-full max-w-[1120px] px-8 py-7">
      <PageHeader title={title} subtitle={subtitle} />
      <EmptyState
        icon={Construction}
        title="This page is not built yet"
        description={`${title} is part of Vantoro, but its page hasn't been built in this version. Everything around it — navigation, search and the assistant — already works.`}
      />
    </div>
  );
}
