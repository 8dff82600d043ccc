-- The site-operator question as the client may ask it: the project alone knows the operator's e-mail.

create function public.is_site_operator() returns boolean
language sql stable security definer set search_path = ''
as $$
  select private.is_site_operator()
$$;
revoke all on function public.is_site_operator() from public, anon;
grant execute on function public.is_site_operator() to authenticated, service_role;
